/*
 * Keeps one identity for the whole program; setting it again changes what earlier references show.
 */
#include "runtime/identity.h"

#include <utility>

namespace rt {

namespace {
ProgramIdentity& Given() {
  static ProgramIdentity identity;
  return identity;
}
}  // namespace

void SetProgramIdentity(ProgramIdentity identity) { Given() = std::move(identity); }

const ProgramIdentity& Identity() { return Given(); }

}  // namespace rt
