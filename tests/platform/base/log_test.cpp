/*
 * Exercises the logger from a message being written to the sinks receiving it, including sinks
 * that come and go while a Write is still running. Most tests build their own Logger and record
 * what arrives in a MemorySink; CallbackSink lets a test change the list of sinks from inside a
 * message. The last tests cover the shared engine log and console output. The tests keep a sink
 * alive for as long as it is installed.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Runs a function for each message, so a test can act in the middle of a Write.
class CallbackSink : public LogSink {
 public:
  explicit CallbackSink(std::function<void(LogLevel, std::string_view)> onWrite)
      : onWrite_(std::move(onWrite)) {}
  void Write(LogLevel level, std::string_view text) override { onWrite_(level, text); }

 private:
  std::function<void(LogLevel, std::string_view)> onWrite_;
};

TEST(LoggerTest, SendsTheExactTextToEverySinkInInstallationOrder) {
  Logger logger;
  std::vector<std::string> calls;
  CallbackSink first(
      [&](LogLevel, std::string_view text) { calls.push_back("1:" + std::string(text)); });
  CallbackSink second(
      [&](LogLevel, std::string_view text) { calls.push_back("2:" + std::string(text)); });
  MemorySink memory;
  // Installed in the opposite order to their declaration, so "2:" coming before "1:" can only
  // follow from the order of the AddSink calls.
  logger.AddSink(second);
  logger.AddSink(first);
  logger.AddSink(memory);

  logger.Write(LogLevel::Warning, "  door locked\tat 3 ");
  logger.Write(LogLevel::Error, "");

  EXPECT_EQ(calls, (std::vector<std::string>{"2:  door locked\tat 3 ", "1:  door locked\tat 3 ",
                                             "2:", "1:"}));
  ASSERT_EQ(memory.Lines().size(), 2u);
  EXPECT_EQ(memory.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(memory.Lines()[0].text, "  door locked\tat 3 ");
  EXPECT_EQ(memory.Lines()[1].level, LogLevel::Error);
  EXPECT_EQ(memory.Lines()[1].text, "");
}

TEST(LoggerTest, ScopedSinkReceivesOnlyWhileItLives) {
  Logger logger;
  MemorySink memory;
  logger.Write(LogLevel::Info, "before");
  {
    // Installs the sink on construction and removes it at the closing brace. The sink is declared
    // outside the block, so it can still be read afterwards.
    ScopedLogSink scoped(memory, logger);
    logger.Write(LogLevel::Info, "during");
  }
  logger.Write(LogLevel::Info, "after");

  ASSERT_EQ(memory.Lines().size(), 1u);
  EXPECT_EQ(memory.Lines()[0].text, "during");
}

TEST(LoggerTest, SinkInstalledTwiceGetsEachMessageTwiceUntilRemovedOnce) {
  Logger logger;
  MemorySink memory;
  logger.AddSink(memory);
  logger.AddSink(memory);
  logger.Write(LogLevel::Info, "a");
  // Takes away one of the two installations. The messages add up to 2 for "a", 1 for "b" and 0 for
  // "c", three lines in all.
  logger.RemoveSink(memory);
  logger.Write(LogLevel::Info, "b");
  logger.RemoveSink(memory);
  logger.RemoveSink(memory);  // Not installed any more: no effect.
  logger.Write(LogLevel::Info, "c");

  ASSERT_EQ(memory.Lines().size(), 3u);
  EXPECT_EQ(memory.Lines()[0].text, "a");
  EXPECT_EQ(memory.Lines()[1].text, "a");
  EXPECT_EQ(memory.Lines()[2].text, "b");
}

// The removed sink is destroyed at once, so a dangling call would be caught by the sanitizers.
TEST(LoggerTest, SinkRemovedDuringWriteGetsNothingMore) {
  Logger logger;
  auto doomed = std::make_unique<MemorySink>();
  CallbackSink remover([&](LogLevel, std::string_view text) {
    // The check on doomed keeps the callback from dereferencing the pointer again once it has been
    // reset.
    if (text == "remove" && doomed) {
      logger.RemoveSink(*doomed);
      doomed.reset();
    }
  });
  MemorySink survivor;
  // The order matters: remover runs first, so doomed is gone before its own turn for the same
  // message comes.
  logger.AddSink(remover);
  logger.AddSink(*doomed);
  logger.AddSink(survivor);

  logger.Write(LogLevel::Info, "remove");
  logger.Write(LogLevel::Info, "next");

  EXPECT_EQ(doomed, nullptr);
  // The sink after the removed one must not be skipped: it gets the message during which the
  // removal happened and the next one too.
  ASSERT_EQ(survivor.Lines().size(), 2u);
  EXPECT_EQ(survivor.Lines()[1].text, "next");
}

TEST(LoggerTest, SinkMayRemoveItselfDuringWrite) {
  Logger logger;
  int calls = 0;
  MemorySink after;
  // Declared before the sink is made, because the callback captures this pointer by reference and
  // reads it only when a message arrives.
  std::unique_ptr<CallbackSink> once;
  once = std::make_unique<CallbackSink>([&](LogLevel, std::string_view) {
    ++calls;
    logger.RemoveSink(*once);
  });
  logger.AddSink(*once);
  logger.AddSink(after);

  logger.Write(LogLevel::Info, "first");
  // Destroyed only after Write has returned. Resetting it inside the callback would destroy the
  // function object that is still running.
  once.reset();
  logger.Write(LogLevel::Info, "second");

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(after.Lines().size(), 2u);
}

TEST(LoggerTest, SinkAddedDuringWriteStartsWithTheNextMessage) {
  Logger logger;
  MemorySink late;
  bool added = false;
  CallbackSink adder([&](LogLevel, std::string_view) {
    // The flag stops the second message from installing the sink again.
    if (!added) logger.AddSink(late);
    added = true;
  });
  logger.AddSink(adder);

  logger.Write(LogLevel::Info, "first");
  logger.Write(LogLevel::Info, "second");

  // The sink joined while "first" was being delivered, so it must see "second" alone.
  ASSERT_EQ(late.Lines().size(), 1u);
  EXPECT_EQ(late.Lines()[0].text, "second");
}

TEST(LoggerTest, FreeFunctionsWriteToTheEngineLogWithTheirLevel) {
  MemorySink memory;
  // Without a logger argument the sink goes to the engine log, where LogInfo, LogWarning and
  // LogError write. Declared after memory, the guard is destroyed first and so removes the sink
  // while it still exists.
  ScopedLogSink scoped(memory);
  LogInfo("i");
  LogWarning("w");
  LogError("e");

  ASSERT_EQ(memory.Lines().size(), 3u);
  EXPECT_EQ(memory.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(memory.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(memory.Lines()[2].level, LogLevel::Error);
  EXPECT_EQ(memory.Lines()[2].text, "e");
}

TEST(MemorySinkTest, ContainsFindsTextInsideAnyLineAndClearForgetsThem) {
  MemorySink memory;
  memory.Write(LogLevel::Info, "Loaded scene MainMenu");
  memory.Write(LogLevel::Error, "Cannot open 'a.json'");

  EXPECT_TRUE(memory.Contains("scene Main"));
  EXPECT_TRUE(memory.Contains("'a.json'"));
  EXPECT_FALSE(memory.Contains("MainMenu Cannot"));  // Never across lines.
  memory.Clear();
  EXPECT_TRUE(memory.Lines().empty());
  EXPECT_FALSE(memory.Contains("scene"));
}

TEST(ConsoleSinkTest, WritesOneLinePerMessageToStandardOutputWithoutDecoration) {
  Logger logger;
  ConsoleSink console;
  logger.AddSink(console);
  testing::internal::CaptureStdout();
  logger.Write(LogLevel::Info, "guard alerted");
  logger.Write(LogLevel::Error, "Cannot open 'x'");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "guard alerted\nCannot open 'x'\n");
}

TEST(ConsoleSinkTest, EngineLogPrintsNothingUntilTheGameInstallsAConsoleSink) {
  testing::internal::CaptureStdout();
  // Relies on no other test in the process leaving a console sink installed on the engine log.
  LogError("nobody listens");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace Platform
