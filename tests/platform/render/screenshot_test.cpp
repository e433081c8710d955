// Writing the frame to a PNG and reading it back.

#include <unistd.h>
#include <filesystem>

#include "platform/render/bitmap.h"
#include "render_fixture.h"

namespace Platform::Testing {
namespace {

// Each test gets its own folder, named after the process id and the running test, so that test
// processes running side by side do not delete each other's pictures.
class ScreenshotTest : public RenderTest {
 protected:
  // GoogleTest builds the fixture while its test is current, so current_test_info() is not null
  // here.
  ScreenshotTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("render_tests_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what a run that ended early under the same process id may have left;
    // WithoutAFrameThereIsNothingToSave depends on its file being absent.
    std::filesystem::remove_all(folder_);
  }
  ~ScreenshotTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(ScreenshotTest, PngHasTheFramesSizeAndPixels) {
  AddCamera({0, 0, 0}, {0.1f, 0.2f, 0.3f, 1});
  AddShape(ShapeType::Sphere, {0, 0, 3}, {1, 0.5f, 0, 1});
  overlay().DrawRect({5, 5, 30, 10}, {0, 1, 0, 0.5f});
  TextStyle style;
  overlay().DrawText("saved", {0, 90, 100, 30}, style);
  const Bitmap frame = DrawFrame();

  // Neither the test's folder nor "shots" exists yet, so Screenshot has to create the missing
  // parents before it can write.
  const std::filesystem::path file = folder_ / "shots" / "frame_0001.png";
  const Status written = renderer().Screenshot(file);
  ASSERT_TRUE(written.ok()) << written.error();
  const Result<Bitmap> read = LoadPng(file);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->width, kWidth);
  EXPECT_EQ(read->height, kHeight);
  // Compares the whole byte arrays, alpha included, so even a change of one step in one channel
  // fails.
  EXPECT_TRUE(read->rgba == frame.rgba) << "every pixel round-trips";
  // And the picture is the right way up: the text is near the top of the file.
  EXPECT_NE(Channels(read->Pixel(10, kHeight - 10)), Channels(read->Pixel(10, 10)));
}

TEST_F(ScreenshotTest, ReadPixelsStaysValidAfterTheFrameIsShown) {
  AddCamera({0, 0, 0}, {1, 1, 0, 1});
  engine().RunFrames(1);  // drawn and shown
  EXPECT_EQ(Channels(renderer().ReadPixels().ScreenPixel(3, 3)), glm::ivec4(255, 255, 0, 255));
}

TEST_F(ScreenshotTest, WithoutAFrameThereIsNothingToSave) {
  const Status written = renderer().Screenshot(folder_ / "early.png");
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.error().find("no frame has been drawn"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "early.png"));
  // With nothing drawn, ReadPixels still returns a bitmap, an empty one of width 0.
  EXPECT_EQ(renderer().ReadPixels().width, 0);
}

TEST(BitmapFileTest, UnreadableFileNamesItself) {
  const Result<Bitmap> read = LoadPng("/nonexistent/picture.png");
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("/nonexistent/picture.png"), std::string::npos);
}

TEST(BitmapFileTest, ImageOfTheWrongSizeIsNotWritten) {
  Bitmap broken;
  broken.width = 4;
  broken.height = 4;
  // A 4 x 4 picture with four bytes per pixel needs 64 bytes; SavePng must notice that 10 do not
  // match instead of reading past them.
  broken.rgba.resize(10);
  const Status written = SavePng(broken, std::filesystem::temp_directory_path() / "broken.png");
  EXPECT_FALSE(written.ok());
}

}  // namespace
}  // namespace Platform::Testing
