/*
 * Logs messages by default, and keeps one mutex-guarded host query, consulted only when no HTTP
 * transfer is in flight.
 */
#include "engine/backend/Backend.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"

#include <mutex>

namespace te {

void Backend::showMessage(const std::string& text, const std::string& title)
{
    logLine("message box: %s: %s", title.c_str(), text.c_str());
}

static std::mutex s_queryMutex;
static std::function<bool()> s_query;

void setRealTimeWorkQuery(std::function<bool()> query)
{
    std::lock_guard<std::mutex> lock(s_queryMutex);
    s_query = std::move(query);
}

bool realTimeWorkPending()
{
    if (HttpClient::transfersInFlight() > 0) return true;
    std::lock_guard<std::mutex> lock(s_queryMutex);
    // Called with the lock held, so the query must not call setRealTimeWorkQuery; an empty one
    // counts as no work.
    return s_query && s_query();
}

} // namespace te
