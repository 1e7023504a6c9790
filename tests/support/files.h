// Files for the tests that save and restore: whole-file reads and writes,
// and a scratch directory that is removed with everything in it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace files {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end (read-only parts too); optionally the current
// directory meanwhile.
class ScratchDir {
 public:
  explicit ScratchDir(bool enter = false) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/riro-test-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    if (enter) {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
      if (chdir(path_.c_str()) != 0) ADD_FAILURE() << "chdir failed";
    }
  }
  ~ScratchDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
    // A scratch folder left behind fails no test.
    if (std::system(("chmod -R u+rwx '" + path_ + "'; rm -rf '" + path_ + "'").c_str()) != 0) {
    }
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace files
