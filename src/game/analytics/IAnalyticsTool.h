#pragma once
// IAnalyticsTool: one analytics service as the game's analytics fan-out (AnalyticsManager) sees it.
// Each tool turns the game's play events into the names and parameters of its own service. The
// manager owns its tools and calls them on the main thread only, in the order of its list.
//
// sceneId is always the level's AnalyticsId, set per level in content.
class IAnalyticsTool {
public:
    virtual ~IAnalyticsTool() = default;

    virtual void StartApp() = 0;
    virtual void CloseApp() = 0;
    virtual void StartScene(int sceneId) = 0;
    virtual void FinishScene(int sceneId, bool success) = 0;
    virtual void SelectAnswer(int sceneId, bool correct) = 0;
    virtual void SelectAnswerCorrect(int sceneId) = 0;
    virtual void SelectAnswerIncorrect(int sceneId) = 0;
    virtual void SkipFeedback() = 0;
    virtual void SelectFeedbackAnswer(bool value) = 0;
    virtual void RateUsInStore() = 0;
    virtual void EmailHasBeenSent() = 0;
    virtual void TryAgain(int sceneId) = 0;
    virtual void AddToFavorite(int sceneId) = 0;
};
