// A second start in a work folder hands its files to the program running
// there, two real processes talking over the socket.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/instance_lock.h"
#include "support/test_support.h"

namespace wkalv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

// Generous: the sanitised program on a loaded machine starts slowly.
constexpr int kDeadlineMs = 90000;

bool WaitFor(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    QThread::msleep(50);
  }
  return done();
}

class HandOverTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    // The socket, the settings and the work files all stay in the test's folders.
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    env_.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.path().string()));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    fs::copy_file(fs::path(WKALV_EXAMPLES_DIR) / "water.dat", files_ / "water.dat");
    fs::copy_file(fs::path(WKALV_EXAMPLES_DIR) / "nacl_cell.dat", files_ / "nacl_cell.dat");
  }
  void TearDown() override {
    for (auto& p : running_) {
      p->kill();
      p->waitForFinished(kDeadlineMs);
    }
  }
  QProcess* Start(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env_);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList all = {"--workdir", QString::fromStdString(work_.path().string())};
    all << args;
    p->start(WKALV_PROGRAM, all);
    EXPECT_TRUE(p->waitForStarted(kDeadlineMs));
    running_.push_back(std::move(p));
    return running_.back().get();
  }
  // Whether a program listens in the work folder.
  bool Listening() const { return fs::exists(HandOverSocketName(work_.path()).toStdString()); }
  // Whether the program's model now holds `symbol` (its work files do).
  bool Holds(const std::string& symbol) const {
    for (const char* name : {"WKALV1.TMP", "WKALV2.TMP"}) {
      std::error_code ec;
      if (!fs::exists(work_ / name, ec)) continue;
      // A long term quotes the symbol; a short location line has it between spaces.
      const std::string text = ReadFile(work_ / name);
      if (text.find("\"" + symbol + "\"") != std::string::npos ||
          text.find(" " + symbol + " ") != std::string::npos)
        return true;
    }
    return false;
  }
  // A second start with `args`: it must end by itself, with 0.
  void SecondStart(const QStringList& args) {
    QProcess* second = Start(args);
    ASSERT_TRUE(second->waitForFinished(kDeadlineMs)) << "the second start did not end";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
  }
  QString File(const char* name) const { return QString::fromStdString((files_ / name).string()); }

  int argc_ = 1;
  char name_[6] = "tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
  TempDir runtime_, config_, work_, files_;
  QProcessEnvironment env_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

TEST_F(HandOverTest, ASecondStartHandsItsFilesToTheRunningProgramAndEnds) {
  QProcess* first = Start({});
  ASSERT_TRUE(WaitFor([&] { return Listening(); })) << "the first program never listened";
  SecondStart({File("water.dat")});
  ASSERT_TRUE(WaitFor([&] { return Holds("O"); })) << "the running program did not open it";
  // Without a file it only comes to the front; with two the second is appended.
  SecondStart({});
  SecondStart({File("nacl_cell.dat"), File("water.dat")});
  ASSERT_TRUE(WaitFor([&] { return Holds("Na") && Holds("O"); }));
  EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(HandOverTest, ASocketLeftByAProgramThatDiedIsTakenOver) {
  QProcess* first = Start({});
  ASSERT_TRUE(WaitFor([&] { return Listening(); }));
  first->kill();
  ASSERT_TRUE(first->waitForFinished(kDeadlineMs));
  ASSERT_TRUE(Listening()) << "a killed program leaves its socket";
  // Nothing answers on it: this start runs the program itself, and later
  // starts reach it.
  QProcess* next = Start({File("nacl_cell.dat")});
  ASSERT_TRUE(WaitFor([&] { return Holds("Na"); }));
  SecondStart({File("water.dat")});
  ASSERT_TRUE(WaitFor([&] { return Holds("O"); }));
  EXPECT_EQ(next->state(), QProcess::Running);
}

// Whatever else reaches the socket is no request: nothing is opened, and
// the program goes on serving real ones.
TEST_F(HandOverTest, WhatIsNoRequestIsIgnored) {
  Start({});
  ASSERT_TRUE(WaitFor([&] { return Listening(); }));
  {
    QLocalSocket junk;
    junk.connectToServer(HandOverSocketName(work_.path()));
    ASSERT_TRUE(junk.waitForConnected(kDeadlineMs));
    junk.write(QByteArray(64, 'x'));
    junk.waitForBytesWritten(kDeadlineMs);
    // The program drops the connection without an answer.
    EXPECT_FALSE(junk.waitForReadyRead(5000) && junk.bytesAvailable() > 0);
  }
  // A name that is not absolute is taken for nothing, whatever the running
  // program's current folder holds.
  fs::copy_file(files_ / "nacl_cell.dat", work_ / "nacl_cell.dat");
  ASSERT_TRUE(HandOver(work_.path(), {"nacl_cell.dat"}, kDeadlineMs));
  SecondStart({File("water.dat")});
  ASSERT_TRUE(WaitFor([&] { return Holds("O"); }));
  EXPECT_FALSE(Holds("Na"));
}

}  // namespace
}  // namespace wkalv
