// libmpv and its codec libraries are loaded when the first video opens instead of with the
// program: linked at start they made up most of the time to the first window. These definitions
// stand in for the libmpv entry points the player uses and forward to the library, which is
// opened on the first call.
#include <dlfcn.h>

#include <mpv/client.h>
#include <mpv/render.h>
#include <initializer_list>

namespace {

// The search runs once, on the first call, and its result is kept for the whole process. A null
// result is kept too, so a failed search is not repeated.
void* Library() {
  static void* const library = [] {
    // Names are tried in this order and the first one that loads wins; the unversioned name is the
    // last resort.
    for (const char* name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"}) {
      // RTLD_NOW resolves every symbol here, so a library that cannot be bound fails at this point
      // and the next name gets its turn, instead of failing in a later call.
      if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))
        return handle;
    }
    // The cast gives both returns of the lambda the type void*, which its deduced return type
    // requires.
    return static_cast<void*>(nullptr);
  }();
  return library;
}

// Function is the pointer type taken from the mpv header. The lookup goes through the library's
// own handle, so it finds libmpv's function and not the definition of the same name in the
// program.
template <typename Function>
Function Resolve(const char* name) {
  void* library = Library();
  return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// Forwards one call; without the library it answers `fallback`.
#define KLATKARZ_FORWARD(name, fallback, ...)                     \
  static const auto function = Resolve<decltype(&::name)>(#name); \
  if (!function)                                                  \
    return fallback;                                              \
  return function(__VA_ARGS__)

}  // namespace

extern "C" {

// The macro's static pointer belongs to each forwarding function, so every entry point is looked
// up once, on its own first call.
mpv_handle* mpv_create(void) {
  KLATKARZ_FORWARD(mpv_create, nullptr);
}
// MPV_ERROR_GENERIC is negative, so callers that test for a result below zero take their failure
// path when the library is absent.
int mpv_initialize(mpv_handle* ctx) {
  KLATKARZ_FORWARD(mpv_initialize, MPV_ERROR_GENERIC, ctx);
}
// A void function may return the expression void(), which lets the same macro serve functions
// without a result.
void mpv_terminate_destroy(mpv_handle* ctx) {
  KLATKARZ_FORWARD(mpv_terminate_destroy, void(), ctx);
}
const char* mpv_error_string(int error) {
  KLATKARZ_FORWARD(mpv_error_string, "libmpv is missing", error);
}
// Memory handed out by libmpv has to go back through libmpv's own free, not the program's.
void mpv_free(void* data) {
  KLATKARZ_FORWARD(mpv_free, void(), data);
}
void mpv_free_node_contents(mpv_node* node) {
  KLATKARZ_FORWARD(mpv_free_node_contents, void(), node);
}
int mpv_set_option_string(mpv_handle* ctx, const char* name, const char* data) {
  KLATKARZ_FORWARD(mpv_set_option_string, MPV_ERROR_GENERIC, ctx, name, data);
}
int mpv_command(mpv_handle* ctx, const char** args) {
  KLATKARZ_FORWARD(mpv_command, MPV_ERROR_GENERIC, ctx, args);
}
int mpv_command_node(mpv_handle* ctx, mpv_node* args, mpv_node* result) {
  KLATKARZ_FORWARD(mpv_command_node, MPV_ERROR_GENERIC, ctx, args, result);
}
int mpv_command_async(mpv_handle* ctx, uint64_t reply_userdata, const char** args) {
  KLATKARZ_FORWARD(mpv_command_async, MPV_ERROR_GENERIC, ctx, reply_userdata, args);
}
int mpv_set_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
  KLATKARZ_FORWARD(mpv_set_property, MPV_ERROR_GENERIC, ctx, name, format, data);
}
int mpv_get_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
  KLATKARZ_FORWARD(mpv_get_property, MPV_ERROR_GENERIC, ctx, name, format, data);
}
char* mpv_get_property_string(mpv_handle* ctx, const char* name) {
  KLATKARZ_FORWARD(mpv_get_property_string, nullptr, ctx, name);
}
mpv_event* mpv_wait_event(mpv_handle* ctx, double timeout) {
  KLATKARZ_FORWARD(mpv_wait_event, nullptr, ctx, timeout);
}
void mpv_set_wakeup_callback(mpv_handle* ctx, void (*cb)(void* d), void* d) {
  KLATKARZ_FORWARD(mpv_set_wakeup_callback, void(), ctx, cb, d);
}
int mpv_render_context_create(mpv_render_context** res, mpv_handle* mpv, mpv_render_param* params) {
  KLATKARZ_FORWARD(mpv_render_context_create, MPV_ERROR_GENERIC, res, mpv, params);
}
void mpv_render_context_set_update_callback(mpv_render_context* ctx, mpv_render_update_fn callback,
                                            void* callback_ctx) {
  KLATKARZ_FORWARD(mpv_render_context_set_update_callback, void(), ctx, callback, callback_ctx);
}
// Zero means that no update flag is set, so there is no new frame to draw.
uint64_t mpv_render_context_update(mpv_render_context* ctx) {
  KLATKARZ_FORWARD(mpv_render_context_update, 0, ctx);
}
int mpv_render_context_render(mpv_render_context* ctx, mpv_render_param* params) {
  KLATKARZ_FORWARD(mpv_render_context_render, MPV_ERROR_GENERIC, ctx, params);
}
void mpv_render_context_free(mpv_render_context* ctx) {
  KLATKARZ_FORWARD(mpv_render_context_free, void(), ctx);
}

}  // extern "C"
