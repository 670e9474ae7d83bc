#include "engine/platform/UploadingAnalytics.h"

#include "engine/platform/OtlpExporter.h"

namespace engine {

UploadingAnalytics::UploadingAnalytics(std::shared_ptr<AnalyticsService> local,
                                       std::shared_ptr<OtlpExporter> exporter)
    : m_local(std::move(local)), m_exporter(std::move(exporter)) {}

void UploadingAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    m_local->LogEvent(name, parameters);
    if (m_exporter) {
        m_exporter->Record(name, parameters);
    }
}

void UploadingAnalytics::CheckDependencies(DependencyCallback onDone) {
    m_local->CheckDependencies(std::move(onDone));
}

}  // namespace engine
