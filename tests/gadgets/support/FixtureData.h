#pragma once
// The race tests' fixture data, for the race fixture used here.
#include "race/support/FixtureData.h"
