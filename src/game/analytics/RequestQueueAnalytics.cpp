#include "game/analytics/RequestQueueAnalytics.h"

namespace Vendra::AnalyticsStuff {

void RequestQueueAnalytics::CreateRequest(Request /*callback*/) {}

}  // namespace Vendra::AnalyticsStuff
