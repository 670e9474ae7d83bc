#pragma once
// AnalyticsManager: the one door every play event of the game goes through. It hands each event to
// its tools in a fixed order - CustomEventAnalytics, RequestQueueAnalytics, SdkAnalyticsTool - but
// only once the analytics SDK has passed its dependency check; an event raised before that is
// dropped, never queued or replayed. A failed check keeps every tool silent for the run, the
// custom-event one included.
//
// Who calls it: the splash scene calls Initialize before its first frame; Game reports StartApp and
// CloseApp; the level loader, level controller, end-of-scene panel and feedback panel report the
// rest, each with the platform of its world (GetServices().platform), whose services the tools
// write to. All static; never instantiated.
//
// Threads: the dependency check's completion handler runs on the SDK's worker thread. It only
// stores the outcome in an atomic flag (and, on failure, writes one error line through the
// thread-safe log); everything else runs on the main thread and only reads the flag.
//
// A platform without an SDK service cannot pass the check, so analytics then stays off.
//
// Upload: Initialize hands the player's stored consent to the upload exporter (AnalyticsConsent);
// the translation store tells the exporter each language the player sets, so every event carries
// the language it happened in. The custom-event service itself carries the events to the exporter
// (UploadingAnalytics).
#include <atomic>

namespace engine {
struct Platform;
}

namespace Vendra::AnalyticsStuff {

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // Starts the SDK's asynchronous dependency check.
    static void Initialize(const engine::Platform& platform);
    // True once the dependency check has reported the SDK available.
    static bool IsInitialized() { return m_IsInitialized.load(std::memory_order_acquire); }

    static void StartApp(const engine::Platform& platform);
    static void CloseApp(const engine::Platform& platform);
    static void StartScene(const engine::Platform& platform, int sceneId);
    static void FinishScene(const engine::Platform& platform, int sceneId, bool success);
    // `correct`: whether the chosen answer is the level's correct one. Followed by
    // SelectAnswerCorrect or SelectAnswerIncorrect.
    static void SelectAnswer(const engine::Platform& platform, int sceneId, bool correct);
    static void SelectAnswerCorrect(const engine::Platform& platform, int sceneId);
    static void SelectAnswerIncorrect(const engine::Platform& platform, int sceneId);
    static void SkipFeedback(const engine::Platform& platform);
    // true when the player likes the game.
    static void SelectFeedbackAnswer(const engine::Platform& platform, bool value);
    static void RateUsInStore(const engine::Platform& platform);
    static void EmailHasBeenSent(const engine::Platform& platform);
    static void TryAgain(const engine::Platform& platform, int sceneId);
    static void AddToFavorite(const engine::Platform& platform, int sceneId);

    // The game never sets the flag back; tests do, to start each case before the check.
    static void ResetForTests() { m_IsInitialized.store(false, std::memory_order_release); }

private:
    static void OnDependencyCheckDone(int status);
    // Hands the event to the tools over `platform`'s services, in the order above.
    template <class Call>
    static void FanOut(const engine::Platform& platform, Call&& call);

    static inline std::atomic<bool> m_IsInitialized{false};
};

}  // namespace Vendra::AnalyticsStuff
