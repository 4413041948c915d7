#pragma once
// The exit statuses of santas-errand, which tests and QA tooling rely on.

namespace app {

enum ExitStatus : int {
    kExitOk = 0,
    kExitCheckFailed = 1, // a QA script's expect or until did not hold, or its run ended before it did
    kExitBadInput = 2,    // a bad option, QA script or scene file
};

} // namespace app
