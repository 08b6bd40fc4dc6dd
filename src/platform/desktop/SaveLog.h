#pragma once
// For the kill test: with WHOSECUP_SAVE_LOG set, the last line of every saved match (its
// check line) is appended to that file before the match is stored, so that whatever the
// store holds after a kill is a record the game wrote.
#include <cstdio>
#include <memory>
#include <string>

#include "../Services.h"

namespace wc::desktop {

class SaveLog : public SaveStore {
 public:
  SaveLog(std::unique_ptr<SaveStore> inner, std::string path) : inner_(std::move(inner)), path_(std::move(path)) {}
  std::optional<std::string> load() override { return inner_->load(); }
  bool save(const std::string& bytes) override {
    const std::size_t last = bytes.rfind('\n', bytes.size() > 1 ? bytes.size() - 2 : 0);
    const std::string line = last == std::string::npos ? bytes : bytes.substr(last + 1);
    if (std::FILE* f = std::fopen(path_.c_str(), "ab")) {
      std::fputs(line.c_str(), f);
      std::fclose(f);
    }
    return inner_->save(bytes);
  }
  void clear() override { inner_->clear(); }

 private:
  std::unique_ptr<SaveStore> inner_;
  std::string path_;
};

}  // namespace wc::desktop
