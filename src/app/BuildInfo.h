#pragma once
// What this build says about itself (version, build number, build date, development flag and
// update feed), from the build's settings.

#include "model/app/UpdateStatus.h"

namespace fingora {

// The settings the build was configured with; unset ones are absent.
BuildSettings currentBuildSettings();

} // namespace fingora
