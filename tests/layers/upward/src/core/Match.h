#pragma once
#include "platform/Vec.h"
#include "platform/Engine.h"
