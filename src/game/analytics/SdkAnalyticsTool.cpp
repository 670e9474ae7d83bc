#include "game/analytics/SdkAnalyticsTool.h"

#include <cstdint>

namespace Vendra::AnalyticsStuff {
namespace {

engine::AnalyticsParameter Int(const char* name, int value) {
    return {name, static_cast<int64_t>(value)};
}
// The SDK has no flag parameter; the game's flags travel as text.
engine::AnalyticsParameter Flag(const char* name, bool value) {
    return {name, std::string(value ? "True" : "False")};
}

}  // namespace

void SdkAnalyticsTool::Send(const std::string& name,
                            const std::vector<engine::AnalyticsParameter>& parameters) const {
    if (m_service) {
        m_service->LogEvent(name, parameters);
    }
}

void SdkAnalyticsTool::StartApp() {
    Send("StartApp");
}
void SdkAnalyticsTool::CloseApp() {
    Send("Close App");
}
void SdkAnalyticsTool::StartScene(int sceneId) {
    Send("StartScene", {Int("SceneId", sceneId)});
}
void SdkAnalyticsTool::FinishScene(int sceneId, bool success) {
    Send("FinishScene", {Int("SceneId", sceneId), Flag("Success", success)});
}
void SdkAnalyticsTool::SelectAnswer(int sceneId, bool correct) {
    Send("SelectAnswer", {Int("SceneId", sceneId), Flag("Correct", correct)});
}
void SdkAnalyticsTool::SelectAnswerCorrect(int sceneId) {
    Send("SelectCorrectAnswer", {Int("SceneId", sceneId)});
}
void SdkAnalyticsTool::SelectAnswerIncorrect(int sceneId) {
    Send("SelectIncorrectAnswer", {Int("SceneId", sceneId)});
}
void SdkAnalyticsTool::SkipFeedback() {
    Send("SkipFeedback");
}
void SdkAnalyticsTool::SelectFeedbackAnswer(bool value) {
    Send("SelectFeedbackAnswer", {Flag("Value", value)});
}
void SdkAnalyticsTool::RateUsInStore() {
    Send("RateUsInStore");
}
void SdkAnalyticsTool::EmailHasBeenSent() {
    Send("Email has been sent");
}
void SdkAnalyticsTool::TryAgain(int sceneId) {
    Send("TryAgain", {Int("SceneId", sceneId)});
}
void SdkAnalyticsTool::AddToFavorite(int sceneId) {
    Send("AddToFavorite", {Int("SceneId", sceneId)});
}

}  // namespace Vendra::AnalyticsStuff
