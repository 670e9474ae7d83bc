#include "game/analytics/CustomEventAnalytics.h"

#include <cstdint>

namespace Vendra::AnalyticsStuff {
namespace {

engine::AnalyticsParameter Int(const char* name, int value) {
    return {name, static_cast<int64_t>(value)};
}
engine::AnalyticsParameter Flag(const char* name, bool value) {
    return {name, value};
}

}  // namespace

void CustomEventAnalytics::Send(const std::string& name,
                                const std::vector<engine::AnalyticsParameter>& parameters) const {
    if (m_service) {
        m_service->LogEvent(name, parameters);
    }
}

void CustomEventAnalytics::StartApp() {
    Send("StartApp");
}
void CustomEventAnalytics::CloseApp() {
    Send("CloseApp");
}
void CustomEventAnalytics::StartScene(int sceneId) {
    Send("StartScene", {Int("SceneId", sceneId)});
}
void CustomEventAnalytics::FinishScene(int sceneId, bool success) {
    Send("FinishScene", {Int("SceneId", sceneId), Flag("Success", success)});
}
void CustomEventAnalytics::SelectAnswer(int sceneId, bool correct) {
    Send("SelectAnswer", {Int("SceneId", sceneId), Flag("Correct", correct)});
}
void CustomEventAnalytics::SelectAnswerCorrect(int sceneId) {
    Send("SelectCorrectAnswer", {Int("SceneId", sceneId)});
}
void CustomEventAnalytics::SelectAnswerIncorrect(int sceneId) {
    Send("SelectIncorrectAnswer", {Int("SceneId", sceneId)});
}
void CustomEventAnalytics::SkipFeedback() {
    Send("SkipFeedback");
}
void CustomEventAnalytics::SelectFeedbackAnswer(bool value) {
    Send("SelectFeedbackAnswer", {Flag("Value", value)});
}
void CustomEventAnalytics::RateUsInStore() {
    Send("RateUsInStore");
}
void CustomEventAnalytics::EmailHasBeenSent() {
    Send("EmailHasBeenSent");
}
// This service has always received the retried scene's id under "SceneName"; dashboards rely on it.
void CustomEventAnalytics::TryAgain(int sceneId) {
    Send("TryAgain", {Int("SceneName", sceneId)});
}
void CustomEventAnalytics::AddToFavorite(int sceneId) {
    Send("AddToFavorite", {Int("SceneId", sceneId)});
}

}  // namespace Vendra::AnalyticsStuff
