#pragma once
// UploadingAnalytics: an analytics service that writes every event through another service (the
// local JSON-lines file, unchanged) and also hands it to the OTLP exporter, which keeps it only
// while the player allows uploads. The app wraps the custom-event service in one when an upload
// endpoint is configured; the dependency check is the wrapped service's own.
#include <memory>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class OtlpExporter;

class UploadingAnalytics : public AnalyticsService {
public:
    UploadingAnalytics(std::shared_ptr<AnalyticsService> local,
                       std::shared_ptr<OtlpExporter> exporter);

    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void CheckDependencies(DependencyCallback onDone) override;

private:
    std::shared_ptr<AnalyticsService> m_local;
    std::shared_ptr<OtlpExporter> m_exporter;
};

}  // namespace engine
