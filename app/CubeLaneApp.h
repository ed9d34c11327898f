#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

namespace cl::app {

/// The game binary after its flags are read: picks the kind of run and answers the exit status.
class CubeLaneApp {
public:
    static int Run(const LaunchOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err);
};

}  // namespace cl::app
