#include "engine/render/RasterWorker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

std::shared_ptr<const std::vector<uint8_t>> Bytes(const std::string& text) {
    return std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
}

std::shared_ptr<RasterJob> SvgJob(const std::string& text, int width, int height) {
    auto job = std::make_shared<RasterJob>();
    job->bytes = Bytes(text);
    job->svg = true;
    job->width = width;
    job->height = height;
    job->name = "test art";
    return job;
}

const std::string kGreenSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
    R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";

TEST(RasterWorkerTest, JobsComeBackDoneWithTheirPixelsAndBrokenOnesDoNotStopTheRest) {
    ScopedLogCapture log;
    RasterWorker worker;
    std::vector<std::shared_ptr<RasterJob>> jobs;
    for (int i = 0; i < 8; ++i) {
        jobs.push_back(
            SvgJob(i == 3 ? std::string("<svg but not really") : kGreenSquare, 20 + i, 20 + i));
        worker.Submit(jobs.back());
    }
    worker.Wait(*jobs.back());
    EXPECT_TRUE(jobs.back()->IsDone());
    worker.WaitAll();
    EXPECT_EQ(worker.Pending(), 0u);
    for (size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(jobs[i]->IsDone()) << i;
        if (i == 3) {
            EXPECT_TRUE(jobs[i]->pixels.IsEmpty());
            continue;
        }
        EXPECT_EQ(jobs[i]->pixels.width, 20 + static_cast<int>(i));
        EXPECT_TRUE(jobs[i]->pixels.opaque) << i;
        EXPECT_EQ(jobs[i]->pixels.flatColor, Color(0, 1, 0)) << i;
    }
    EXPECT_TRUE(log.Contains("test art")) << "the broken one is named in the log";
    EXPECT_LE(worker.ThreadCount(), RasterWorker::kDefaultThreads);
}

TEST(RasterWorkerTest, OneLargeRasterRunsAtATimeAndSmallOnesGoPastIt) {
    // Two pictures of kLargeRasterPixels or more each: at most one is ever being made, and the
    // small one queued after them is taken by the other thread meanwhile.
    RasterWorker worker;
    worker.SetHeld(true);
    const std::vector<std::shared_ptr<RasterJob>> large = {SvgJob(kGreenSquare, 1300, 1300),
                                                           SvgJob(kGreenSquare, 1300, 1300)};
    const auto small = SvgJob(kGreenSquare, 40, 40);
    for (const auto& job : large) {
        worker.Submit(job);
    }
    worker.Submit(small);
    ASSERT_EQ(worker.ThreadCount(), 2);
    worker.SetHeld(false);
    auto running = [](const std::shared_ptr<RasterJob>& job) {
        return job->state.load() == RasterJob::State::Running;
    };
    bool bothLargeAtOnce = false;
    bool smallBesideLarge = false;
    while (!(large[0]->IsDone() && large[1]->IsDone() && small->IsDone())) {
        const bool oneLarge = running(large[0]) || running(large[1]);
        bothLargeAtOnce = bothLargeAtOnce || (running(large[0]) && running(large[1]));
        smallBesideLarge = smallBesideLarge || (oneLarge && small->IsDone());
        std::this_thread::yield();
    }
    EXPECT_FALSE(bothLargeAtOnce);
    EXPECT_TRUE(smallBesideLarge) << "the small job waited behind the large ones";
    EXPECT_EQ(large[1]->pixels.width, 1300);
}

TEST(RasterWorkerTest, WaitingForAJobNoWorkerHasStartedRunsItOnTheCaller) {
    RasterWorker worker;
    auto job = SvgJob(kGreenSquare, 12, 12);
    worker.Wait(*job);  // never submitted: no thread is started for it
    EXPECT_TRUE(job->IsDone());
    EXPECT_EQ(job->pixels.width, 12);
    EXPECT_EQ(worker.ThreadCount(), 0);
}

TEST(RasterWorkerTest, ALargeFlatPictureComesBackTiny) {
    const std::string white = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                              R"(<rect width="10" height="10" fill="#ffffff"/></svg>)";
    struct Case {
        int side;
        bool shrink;
        int expectedWidth;
    };
    for (const Case& c : {Case{1024, true, RasterJob::kFlatRasterSide}, Case{1024, false, 1024},
                          Case{256, true, 256}}) {
        auto job = SvgJob(white, c.side, c.side);
        job->shrinkIfFlat = c.shrink;
        job->Run();
        EXPECT_EQ(job->pixels.width, c.expectedWidth) << c.side << " " << c.shrink;
        EXPECT_EQ(job->shrunk, c.expectedWidth == RasterJob::kFlatRasterSide);
        EXPECT_EQ(job->pixels.flatColor, Color::White());
    }
}

// Jobs dropped by their owners, and a worker destroyed with a long queue: none of it may touch
// freed memory or leak (ASan), and the destructor returns.
TEST(RasterWorkerTest, ShutdownWithQueuedAndDroppedWorkIsClean) {
    std::vector<std::shared_ptr<RasterJob>> kept;
    {
        RasterWorker worker(1);
        for (int i = 0; i < 40; ++i) {
            auto job = SvgJob(kGreenSquare, 900, 900);
            worker.Submit(job);
            if (i % 3 == 0) {
                kept.push_back(job);
            }
        }
    }
    for (const auto& job : kept) {
        const RasterJob::State state = job->state.load();
        EXPECT_TRUE(state == RasterJob::State::Done || state == RasterJob::State::Queued);
        if (state == RasterJob::State::Done) {
            EXPECT_EQ(job->pixels.width, 900);
        }
    }
}

}  // namespace
}  // namespace engine
