#pragma once
#include "bus/b.h"
#include "app/missing.h"
