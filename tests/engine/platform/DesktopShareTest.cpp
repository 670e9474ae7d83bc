#include "engine/platform/DesktopShare.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

// `touch` stands in for the viewer: the file it creates shows the exact path it was given.
TEST(DesktopShareTest, OpensThePictureAndLogsTheText) {
    ScratchFolder folder;
    const std::string picture = folder / "screenshot 1; $(rm -rf x).png";
    ScopedLogCapture capture;
    DesktopShare share("touch");
    share.ShareImage("Look at my card!", picture);
    share.WaitForLaunchedPrograms();
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_TRUE(capture.Contains("[Share] Look at my card!"));
}

TEST(DesktopShareTest, ARelativePathStartingWithADashIsNotReadAsAnOption) {
    ScratchFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        ScopedLogCapture quiet;
        DesktopShare share("touch");
        share.ShareImage("", "-r.png");
        share.WaitForLaunchedPrograms();
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(folder / "-r.png"));
}

}  // namespace
}  // namespace engine
