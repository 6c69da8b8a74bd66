// The renderer module's entry.
#include "render/render_module.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void tavorn_render_diagrams_v2(const RenderJob* job,
                                                                                 RenderResult* result) {
  *result = RenderDiagrams(*job);
}

// The program calls the entry through RenderModuleEntryFunction.
static_assert(std::is_same_v<RenderModuleEntryFunction, decltype(&tavorn_render_diagrams_v2)>);
