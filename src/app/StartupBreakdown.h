#pragma once
// StartupBreakdown: the frame benchmark's start-up figure, the time a player waits from launching
// the game to the first frame of the main menu, without the two waits that are fixed by design:
// the splash's 2 s fade and the intro's animation. A headless run draws those frames back to back,
// so their wall time says nothing; what a player does wait for in them is a frame that overruns
// its 1/60 s slot (the window stalls, and a long enough stall stretches the wait), so that overrun
// stays in the figure. Everything else - launch, engine start, the main scene's load and start-up,
// the frame in which the translation table arrives and the intro starts, the first main-menu frame
// - counts whole.
//
// FrameBench feeds it: first the steps before the first frame (each with the time since process
// start at which it ended), then every frame with its wall time and the phase the game is in once
// the frame has run. The split, by the phase after each frame:
//
//   phase after the frame     which frame                 counted as
//   Splash                    the first                   "first splash frame", whole
//   Splash                    the others                  "splash fade overrun", over the slot
//   MainStarting              every one                   "main scene load" (the first: scene
//                                                         built, attached, Awake/OnEnable) and
//                                                         "main scene start-up" (the rest: Start,
//                                                         preferences, waiting for the table)
//   Intro                     the first                   "translations in, intro started", whole
//   Intro                     the others                  "intro overrun", over the slot
//   MenuPicturesPending       every one                   "main menu waiting for its pictures",
//                                                         whole (the menu is current, but a
//                                                         picture it shows is still being
//                                                         rasterised, so it is not all there)
//   Menus                     the first                   "first main-menu frame", whole; the
//                                                         figure ends here
//
// A phase never seen leaves its parts at 0 (content without an intro goes from MainStarting to
// Menus). Frames after the first main-menu frame are ignored.
#include <string>
#include <vector>

namespace app {

enum class StartupPhase { Splash, MainStarting, Intro, MenuPicturesPending, Menus };

class StartupBreakdown {
public:
    struct Part {
        std::string name;
        double ms = 0.0;
    };

    explicit StartupBreakdown(double frameStepMs) : m_frameStepMs(frameStepMs) {}

    // A step before the first frame that ended `endMs` after process start; steps come in order,
    // each one's time is from the end of the previous one.
    void AddStep(const std::string& name, double endMs);
    // The time between the last step and the first frame (the bench's own set-up, counted: the
    // player's first frame waits for it as well).
    void StartFrames(double firstFrameStartMs);
    void AddFrame(StartupPhase after, double frameMs);

    // True once the first main-menu frame has been seen.
    bool Complete() const { return m_complete; }
    // Every part in order, zeros included.
    std::vector<Part> Parts() const;
    // The sum of the parts: the start-up figure.
    double WorkMs() const;
    // The fixed waits as the frames' game time (frames x step), for the record.
    double FixedWaitMs() const { return m_fixedFrames * m_frameStepMs; }

private:
    double Overrun(double frameMs) const;

    double m_frameStepMs;
    std::vector<Part> m_steps;
    double m_lastStepEndMs = 0.0;
    double m_firstSplashFrame = 0.0;
    double m_splashOverrun = 0.0;
    double m_mainLoad = 0.0;
    double m_mainStart = 0.0;
    double m_introStart = 0.0;
    double m_introOverrun = 0.0;
    double m_menuPending = 0.0;
    double m_firstMenuFrame = 0.0;
    long m_fixedFrames = 0;
    bool m_seenSplash = false;
    bool m_seenMain = false;
    bool m_seenIntro = false;
    bool m_complete = false;
};

}  // namespace app
