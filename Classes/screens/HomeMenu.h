#pragma once

// The home screen has a folder of its own.
#include "screens/home/HomeMenu.h"
