// The placeholder generator on small manifests: a sheet whose texture has a name of its own
// leaves a loose picture of the sheet's name alone, two outputs of one name are refused
// before anything is written, a wheel prints its segments from the top clockwise, an
// arrow's tip is its top edge's middle (a down triangle's its bottom's) with its tail end
// see-through when asked, and a picture drawn within a part of its box leaves the rest
// see-through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ImageGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelvorin-imagegen-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the manifest rows (a header first) and runs the generator; its exit code.
    int generate(const std::string& rows) {
        std::ofstream(dir_ / "images.tsv") << "name\twidth\theight\tcolour\tcaption\tsheet\tshape\ttexture\n"
                                          << rows;
        const std::string command = std::string(ZEL_BINARY_DIR) + "/zel_imagegen " + (dir_ / "images.tsv").string() +
                                    " " ZEL_ASSET_ROOT "/fonts/DuvedaRazir.ttf " + (dir_ / "out").string() +
                                    " 2>" + (dir_ / "log.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const fs::path& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(ImageGenTest, ASheetTextureOfItsOwnNameKeepsTheLoosePicture) {
    ASSERT_EQ(generate("comic1.png\t40\t20\t#ff0000\tcomic\t\t\t\n"
                       "face.png\t10\t10\t#00ff00\t\tcomic1\t\tcomic1_sheet.png\n"),
              0)
        << read(dir_ / "log.txt");
    const fs::path sd = dir_ / "out" / "SD";
    EXPECT_NE(read(sd / "comic1.plist").find("<string>comic1_sheet.png</string>"), std::string::npos);
    SDL_Surface* comic = IMG_Load((sd / "comic1.png").string().c_str());
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->w, 40);  // still the loose picture, not the sheet
    SDL_FreeSurface(comic);
    EXPECT_TRUE(fs::exists(sd / "comic1_sheet.png"));
}

TEST_F(ImageGenTest, TwoOutputsOfOneNameAreRefusedBeforeAnythingIsWritten) {
    EXPECT_EQ(generate("comic1.png\t40\t20\t#ff0000\n"
                       "face.png\t10\t10\t#00ff00\t\tcomic1\n"),
              1);
    EXPECT_NE(read(dir_ / "log.txt").find("comic1.png is written by both"), std::string::npos);
    EXPECT_EQ(generate("a.png\t10\t10\t#00ff00\t\tparts\nb.png\t10\t10\t#00ff00\t\tparts\n"
                       "a.png\t10\t10\t#00ff00\t\tparts\n"),
              1);
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(ImageGenTest, AWheelHasTheTopSegmentsColourAtTheTopAndAlternatesClockwise) {
    ASSERT_EQ(generate("wheel.png\t100\t100\t#c04040\t1,2,3,4\t\twheel:1\n"), 0) << read(dir_ / "log.txt");
    SDL_Surface* wheel = IMG_Load((dir_ / "out" / "SD" / "wheel.png").string().c_str());
    ASSERT_NE(wheel, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(wheel, SDL_PIXELFORMAT_RGBA32, 0);
    auto red = [rgba](int x, int y) { return static_cast<Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4]; };
    // Segment 1 (odd offset 0: the row's own colour) at the top, segment 2 (lighter) at the right.
    EXPECT_EQ(red(50, 8), 0xc0);
    EXPECT_GT(red(92, 50), 0xc0);
    EXPECT_EQ(red(50, 92), 0xc0);  // segment 3, offset 2
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(wheel);
}

TEST_F(ImageGenTest, AnArrowPointsUpWithItsTipAtTheTopEdgesMiddle) {
    ASSERT_EQ(generate("arrow.png\t40\t40\t#e04848\t\t\tarrow\n"), 0) << read(dir_ / "log.txt");
    SDL_Surface* arrow = IMG_Load((dir_ / "out" / "SD" / "arrow.png").string().c_str());
    ASSERT_NE(arrow, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(arrow, SDL_PIXELFORMAT_RGBA32, 0);
    auto alpha = [&rgba](int x, int y) { return static_cast<Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    EXPECT_GT(alpha(20, 1), 0);     // the tip
    EXPECT_EQ(alpha(2, 2), 0);      // beside it, the head's slopes
    EXPECT_EQ(alpha(37, 2), 0);
    EXPECT_EQ(alpha(3, 21), 255);   // the head's full width near its base
    EXPECT_EQ(alpha(20, 38), 255);  // the stem
    EXPECT_EQ(alpha(3, 38), 0);     // and nothing beside it
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(arrow);
    // Drawn over its top 30 units, the rest see-through.
    ASSERT_EQ(generate("arrow.png\t40\t40\t#e04848\t\t\tarrow:30\n"), 0) << read(dir_ / "log.txt");
    arrow = IMG_Load((dir_ / "out" / "SD" / "arrow.png").string().c_str());
    ASSERT_NE(arrow, nullptr);
    rgba = SDL_ConvertSurfaceFormat(arrow, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_GT(alpha(20, 1), 0);
    EXPECT_EQ(alpha(20, 28), 255);
    EXPECT_EQ(alpha(20, 32), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(arrow);
    // A down triangle: the full width at the top, the tip at the bottom edge's middle.
    ASSERT_EQ(generate("tap.png\t20\t10\t#e04848\t\t\tdowntriangle\n"), 0) << read(dir_ / "log.txt");
    arrow = IMG_Load((dir_ / "out" / "SD" / "tap.png").string().c_str());
    ASSERT_NE(arrow, nullptr);
    rgba = SDL_ConvertSurfaceFormat(arrow, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(alpha(1, 0), 255);
    EXPECT_GT(alpha(10, 9), 0);
    EXPECT_EQ(alpha(1, 9), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(arrow);
}

TEST_F(ImageGenTest, APictureDrawnWithinAPartLeavesTheRestSeeThrough) {
    ASSERT_EQ(generate("close.png\t30\t30\t#c62828\t×\t\twithin:0,10,20,20\n"), 0) << read(dir_ / "log.txt");
    SDL_Surface* close = IMG_Load((dir_ / "out" / "SD" / "close.png").string().c_str());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->w, 30);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(close, SDL_PIXELFORMAT_RGBA32, 0);
    auto alpha = [rgba](int x, int y) { return static_cast<Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    EXPECT_GT(alpha(10, 20), 0);    // inside the part
    EXPECT_EQ(alpha(25, 5), 0);     // the corner outside it
    EXPECT_EQ(alpha(10, 5), 0);
    EXPECT_EQ(alpha(25, 20), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(close);
}

}  // namespace
