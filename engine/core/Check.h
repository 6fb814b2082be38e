// The project's own runtime checks.
//
// TE_CHECK(cond) and TE_CHECK_MSG(cond, "why") state an invariant the code
// relies on: after a reader has validated its input, on a main-thread entry,
// in a reference count. They do not follow NDEBUG, so they run in every build
// the tests, CI, the sanitizers and the fuzzers use; a failed check prints
// file, line and condition to stderr and aborts, which a test or a fuzzer
// sees as a crash. Only a build configured with TINTABEL_CHECKS=OFF compiles
// them out (the condition is then not evaluated).
//
// A check never guards against bad input: readers refuse that with a clear
// outcome first. A check that fires is a fault in the code.
#pragma once

namespace te {

// Prints the failed check and aborts.
[[noreturn]] void checkFailed(const char* file, int line, const char* condition, const char* message);

} // namespace te

#if !defined(TE_CHECKS) || TE_CHECKS
#define TE_CHECK_MSG(cond, msg)                                                                              \
    (__builtin_expect(!!(cond), 1) ? (void)0 : ::te::checkFailed(__FILE__, __LINE__, #cond, msg))
#else
// sizeof keeps the names in cond used without evaluating it.
#define TE_CHECK_MSG(cond, msg) ((void)sizeof(!(cond)))
#endif

#define TE_CHECK(cond) TE_CHECK_MSG(cond, nullptr)
