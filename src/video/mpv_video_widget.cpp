#include "video/mpv_video_widget.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>

namespace klatkarz {

namespace {

void* GetProcAddress(void*, const char* name) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? reinterpret_cast<void*>(context->getProcAddress(QByteArray(name))) : nullptr;
}

// Called on one of mpv's threads: only hand the work over to the GUI thread.
void OnRenderUpdate(void* data) {
  auto* widget = static_cast<MpvVideoWidget*>(data);
  QMetaObject::invokeMethod(widget, &MpvVideoWidget::FrameReady, Qt::QueuedConnection);
}

}  // namespace

MpvVideoWidget::MpvVideoWidget(QWidget* parent) : QOpenGLWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

MpvVideoWidget::~MpvVideoWidget() {
  if (render_) {
    makeCurrent();
    FreeRenderContext();
    doneCurrent();
  }
}

void MpvVideoWidget::Attach(mpv_handle* handle) {
  if (render_) {
    makeCurrent();
    FreeRenderContext();
    doneCurrent();
  }
  handle_ = handle;
  if (handle_ && gl_initialized_) {
    makeCurrent();
    CreateRenderContext();
    doneCurrent();
  }
}

void MpvVideoWidget::initializeGL() {
  gl_initialized_ = true;
  // The widget can be moved to another window, which gives it a new context.
  FreeRenderContext();
  CreateRenderContext();
  emit GlInitialized();
}

void MpvVideoWidget::CreateRenderContext() {
  if (!handle_ || render_) {
    return;
  }
  mpv_opengl_init_params gl_init{GetProcAddress, nullptr};
  mpv_render_param params[]{
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl_init},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&render_, handle_, params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv_render_context_set_update_callback(render_, OnRenderUpdate, this);
}

void MpvVideoWidget::FreeRenderContext() {
  if (render_) {
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    render_ = nullptr;
  }
}

void MpvVideoWidget::FrameReady() {
  if (!render_) {
    return;
  }
  if (isVisible() && !window()->isMinimized()) {
    update();
    return;
  }
  // mpv waits for each frame to be drawn; a hidden or minimized widget gets no paint events
  // and must not stall playback.
  makeCurrent();
  paintGL();
  doneCurrent();
}

void MpvVideoWidget::paintGL() {
  if (!render_) {
    return;
  }
  mpv_render_context_update(render_);
  const qreal ratio = devicePixelRatioF();
  mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                     static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
  int flip_y = 1;
  mpv_render_param params[]{
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flip_y},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
}

}  // namespace klatkarz
