// The cribbage-headless program as a user meets it: its exit status, what it
// says on standard error, and that a bad script never starts the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays -1 until a run has filled it in.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, which is what runOn gets for "out" when
// stdout was sent elsewhere.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test has a scratch folder named after the test and the process, so tests running at the
// same time do not overwrite each other's script, out and err.
class HeadlessDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("crib-driver-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the driver on the given script argument in the scratch folder;
  // stdout goes to a file unless redirected elsewhere.
  Outcome runOn(const std::string& scriptArg, const std::string& stdoutTo = "out") {
    // Changing into the folder first lets the script be given by its bare name, which is why the
    // expected messages begin with "game.script:". The target of stdout is relative to that folder
    // too, unless it is an absolute path such as /dev/full.
    const std::string cmd = "cd '" + dir_.string() +
                            "' && '" CRIB_BINARY_DIR "/cribbage-headless' '" + scriptArg + "' >" +
                            stdoutTo + " 2>err";
    const int raw = std::system(cmd.c_str());
    Outcome r;
    // A death by signal becomes 128 plus the signal number, as shells report it, so a crash cannot
    // pass for the 0 or 2 that the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = slurp(dir_ / "out");
    r.err = slurp(dir_ / "err");
    return r;
  }
  Outcome run(const std::string& script) {
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the driver starts.
    std::ofstream(dir_ / "game.script", std::ios::binary) << script;
    return runOn("game.script");
  }
  fs::path dir_;
};

// Trailing newlines are skipped first. For "wait\nend 0\n" the last other character is at 9 and
// the newline before it at 4, so five characters from 5 are taken: "end 0". A text that is empty
// or all newlines gives "".
std::string lastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Malformed lines are all reported, each with its number, and the game never
// starts: the transcript stays empty.
TEST_F(HeadlessDriver, BadScriptsAreRefusedBeforeTheGameStarts) {
  struct Case {
    const char* script;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"key n\nchar\n", {"game.script:2: unknown command 'char'"}},
      {"time 25:61:99\n", {"game.script:1: bad time of day '25:61:99'"}},
      {"time 10:-1:00\n", {"game.script:1: bad time of day"}},
      {"advance\nadvance fast\n",
       {"game.script:1: advance needs", "game.script:2: bad number of seconds 'fast'"}},
      {"advance -2\nadvance nan\nadvance inf\n",
       {"game.script:1: bad number", "game.script:2: bad number", "game.script:3: bad number"}},
      {"key n\n# fine\nclick 100\n", {"game.script:3: click needs two numbers"}},
      {"release 1\nkey c c\nnomouse 2\n",
       {"game.script:1: unexpected '1'", "game.script:2: unexpected 'c'",
        "game.script:3: unexpected '2'"}},
      {"key n\r\nkey zz\r\n", {"game.script:2: unknown key name 'zz'"}},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.out, "") << c.script;
    for (const std::string& m : c.messages)
      EXPECT_NE(r.err.find("cribbage-headless: " + m), std::string::npos)
          << c.script << "\nstderr: " << r.err;
    // One line of stderr for each expected message, so a complaint about a well-formed line fails
    // the case as well.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), static_cast<long>(c.messages.size()))
        << r.err;
  }
}

// The script as a whole: how each way of ending shows in the exit status.
TEST_F(HeadlessDriver, ExitStatusTellsHowTheRunEnded) {
  struct Case {
    const char* script;
    int status;
    const char* message;  // on standard error, "" for nothing
    const char* lastOut;  // the transcript's last line
  };
  // Reaching the end of the script and leaving the game both give 0. Lines left over after the
  // game has ended give 2, and the message names the first of them. The failed picture comes while
  // the game is running, so its transcript has already begun and stops at "wait".
  const Case cases[] = {
      {"", 0, "", "end script"},
      {"time 10:00:00.00\nkey n\n", 0, "", "end script"},
      {"key n\nkey esc\n", 0, "", "end 0"},
      {"key n\nkey esc\nkey c\nadvance 1\n", 2,
       "game.script:3: the game ended (status 0) before this line", "end 0"},
      {"key n\nsnap no-such-dir/x.png\nkey c\n", 2,
       "game.script:2: cannot write the picture 'no-such-dir/x.png'", "wait"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    if (*c.message)
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << r.err;
    else
      EXPECT_EQ(r.err, "") << c.script;
    EXPECT_EQ(lastLine(r.out), c.lastOut) << c.script;
  }
}

TEST_F(HeadlessDriver, AHugeBadLineIsNotEchoedWhole) {
  const Outcome r = run("key n\n" + std::string(60000, 'x') + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("game.script:2: unknown command 'xxxx"), std::string::npos);
  // The bad line is 60000 characters long, so this bound holds only if the message cuts it short.
  EXPECT_LT(r.err.size(), 200u);
}

TEST_F(HeadlessDriver, AnEndlessLineOrScriptIsRefusedAtOnce) {
  // One character more than the longest line allowed.
  const std::string longLine(64 * 1024 + 1, 'x');
  struct Case {
    const char* name;
    std::string script;  // "" for /dev/zero
    const char* message;
  };
  // The limits are tried at their edges. "# " and 65534 more characters make exactly 64 KiB,
  // newline not counted, and pass. In the huge script 67108864 newlines fill the 64 MiB exactly,
  // so the line after them, 67108865, is the one refused. /dev/zero never yields a newline, so its
  // first line has to hit the limit.
  const Case cases[] = {
      {"/dev/zero", "", "/dev/zero:1: the line is longer than 64 KiB"},
      {"a long line", "key n\nkey c\n" + longLine + "\n",
       "game.script:3: the line is longer than 64 KiB"},
      {"the longest line", "key n\n# " + std::string(64 * 1024 - 2, 'x') + "\n", ""},
      {"a huge script", std::string(64 * 1024 * 1024, '\n') + "key n\n",
       "game.script:67108865: the script is larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.script.empty() && !fs::exists("/dev/zero")) continue;
    const Outcome r = c.script.empty() ? runOn("/dev/zero") : run(c.script);
    EXPECT_EQ(r.status, *c.message ? 2 : 0);
    if (*c.message) {
      // Compared whole, so the refusal must be the only thing said.
      EXPECT_EQ(r.err, std::string("cribbage-headless: ") + c.message + "\n");
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST_F(HeadlessDriver, AFailedSnapSaysSoInOneLine) {
  // /dev/full can be opened but every write to it fails for lack of space, which reaches a later
  // failure than a folder that does not exist.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Outcome r = run("key n\nsnap /dev/full\nkey c\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "cribbage-headless: game.script:2: cannot write the picture '/dev/full'\n");
}

TEST_F(HeadlessDriver, ManyBadLinesAreCountedAfterTheFirstTwenty) {
  std::string script;
  // Twenty of the 25 bad lines are shown one by one; the other five appear only as a number.
  for (int i = 0; i < 25; ++i) script += "bogus\n";
  const Outcome r = run(script);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("game.script:20: unknown command"), std::string::npos);
  EXPECT_EQ(r.err.find("game.script:21:"), std::string::npos);
  EXPECT_NE(r.err.find("5 more malformed lines not shown"), std::string::npos);
}

TEST_F(HeadlessDriver, WhatIsNotAReadableScriptIsRefused) {
  fs::create_directories(dir_ / "a-folder");
  // The second message ends in the system's own text for a missing file.
  const std::pair<const char*, const char*> cases[] = {
      {"a-folder", "a-folder: is a directory, not a script"},
      {"missing.script", "missing.script: cannot read the script: No such file or directory"},
  };
  for (const auto& [arg, message] : cases) {
    const Outcome r = runOn(arg);
    EXPECT_EQ(r.status, 2) << arg;
    EXPECT_EQ(r.out, "") << arg;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST_F(HeadlessDriver, AFailedTranscriptWriteIsAnError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::ofstream(dir_ / "game.script") << "key n\n";
  // Only stdout goes to the full device; stderr still lands in the scratch folder, where the
  // message can be read.
  const Outcome r = runOn("game.script", "/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot write the transcript"), std::string::npos) << r.err;
}

}  // namespace
