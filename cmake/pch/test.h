// A test program's common headers: ours plus GoogleTest's.
#pragma once

#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
