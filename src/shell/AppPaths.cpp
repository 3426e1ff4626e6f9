#include "shell/AppPaths.h"

#include <unistd.h>

void enterHomeDir(const AppPaths& paths) {
    if (!paths.home.empty())
        (void)chdir(paths.home.c_str());
}
