// Headers nearly every file of ours includes, parsed once per target instead of once per file.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Only in targets that see the engine's glm settings: elsewhere glm is not used.
#if defined(GLM_FORCE_XYZW_ONLY)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#endif
