#pragma once
// Reading and editing a text line by line at a byte position: what the
// enciphered file offers once it is open, and what the settings rules work
// on. No Windows header here.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

class LineCursor {
 public:
  virtual ~LineCursor() = default;
  // True when no further line can be read.
  virtual bool AtEnd() const = 0;
  // The next line without its line end (CR LF, LF, CR, or none at the end);
  // the position moves past the line end.
  virtual std::string ReadLine() = 0;
  virtual std::size_t Position() const = 0;
  // Beyond the end counts as the end.
  virtual void SetPosition(std::size_t position) = 0;
  virtual void SeekEnd() = 0;
  // Removes up to `count` bytes at the position; what follows moves up.
  virtual void Delete(std::size_t count) = 0;
  // Inserts text + CR LF at the position and stands behind it.
  virtual void InsertLine(std::string_view text) = 0;
};

// The cursor over a text held in memory.
class TextLines final : public LineCursor {
 public:
  TextLines() = default;
  explicit TextLines(std::string content) : content_(std::move(content)) {}

  bool AtEnd() const override { return position_ >= content_.size(); }
  std::string ReadLine() override;
  std::size_t Position() const override { return position_; }
  void SetPosition(std::size_t position) override;
  void SeekEnd() override { position_ = content_.size(); }
  void Delete(std::size_t count) override;
  void InsertLine(std::string_view text) override;

  const std::string& Content() const { return content_; }

 private:
  std::string content_;
  std::size_t position_ = 0;
};

}  // namespace rt
