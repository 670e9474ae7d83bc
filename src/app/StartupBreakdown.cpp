#include "app/StartupBreakdown.h"

#include <algorithm>

namespace app {

void StartupBreakdown::AddStep(const std::string& name, double endMs) {
    m_steps.push_back({name, std::max(0.0, endMs - m_lastStepEndMs)});
    m_lastStepEndMs = std::max(m_lastStepEndMs, endMs);
}

void StartupBreakdown::StartFrames(double firstFrameStartMs) {
    AddStep("bench set-up", firstFrameStartMs);
}

double StartupBreakdown::Overrun(double frameMs) const {
    return std::max(0.0, frameMs - m_frameStepMs);
}

void StartupBreakdown::AddFrame(StartupPhase after, double frameMs) {
    if (m_complete) {
        return;
    }
    switch (after) {
        case StartupPhase::Splash:
            if (!m_seenSplash) {
                m_seenSplash = true;
                m_firstSplashFrame = frameMs;
            } else {
                m_splashOverrun += Overrun(frameMs);
                ++m_fixedFrames;
            }
            break;
        case StartupPhase::MainStarting:
            if (!m_seenMain) {
                m_seenMain = true;
                m_mainLoad = frameMs;
            } else {
                m_mainStart += frameMs;
            }
            break;
        case StartupPhase::Intro:
            if (!m_seenIntro) {
                m_seenIntro = true;
                m_introStart = frameMs;
            } else {
                m_introOverrun += Overrun(frameMs);
                ++m_fixedFrames;
            }
            break;
        case StartupPhase::MenuPicturesPending:
            m_menuPending += frameMs;
            break;
        case StartupPhase::Menus:
            m_firstMenuFrame = frameMs;
            m_complete = true;
            break;
    }
}

std::vector<StartupBreakdown::Part> StartupBreakdown::Parts() const {
    std::vector<Part> parts = m_steps;
    parts.push_back({"first splash frame", m_firstSplashFrame});
    parts.push_back({"splash fade overrun", m_splashOverrun});
    parts.push_back({"main scene load", m_mainLoad});
    parts.push_back({"main scene start-up", m_mainStart});
    parts.push_back({"translations in, intro started", m_introStart});
    parts.push_back({"intro overrun", m_introOverrun});
    parts.push_back({"main menu waiting for its pictures", m_menuPending});
    parts.push_back({"first main-menu frame", m_firstMenuFrame});
    return parts;
}

double StartupBreakdown::WorkMs() const {
    double sum = 0.0;
    for (const Part& part : Parts()) {
        sum += part.ms;
    }
    return sum;
}

}  // namespace app
