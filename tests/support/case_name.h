#pragma once
// Names each case of a parameterised test after its `name` field, so a
// failure names the case.
#include <gtest/gtest.h>

#include <string>

namespace test {

struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace test
