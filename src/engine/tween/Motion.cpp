#include "engine/tween/Motion.h"

namespace engine {
namespace {

bool g_reduced = false;

}  // namespace

bool Motion::Reduced() {
    return g_reduced;
}

void Motion::SetReduced(bool reduced) {
    g_reduced = reduced;
}

}  // namespace engine
