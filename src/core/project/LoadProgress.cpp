/*
 * Links each thread's progress scopes into a stack through their outer pointers, so scopes must
 * end in reverse order of creation; ReportProgress asks only the innermost one.
 */
#include "core/project/LoadProgress.h"

namespace plimo {

namespace {

thread_local const ReadProgressScope* innermost = nullptr;

} // namespace

ReadProgressScope::ReadProgressScope(LoadProgress progress)
    : m_progress(std::move(progress)), m_outer(innermost) {
    innermost = this;
}

ReadProgressScope::~ReadProgressScope() {
    innermost = m_outer;
}

const LoadProgress& ReadProgressScope::Current() {
    static const LoadProgress none;
    return innermost ? innermost->m_progress : none;
}

bool ReportProgress(std::size_t done, std::size_t total) {
    const LoadProgress& progress = ReadProgressScope::Current();
    // No scope, or a scope holding an empty answer, means go on.
    return !progress || progress(done, total);
}

} // namespace plimo
