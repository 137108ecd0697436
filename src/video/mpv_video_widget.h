#pragma once

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

namespace klatkarz {

// Draws the frames of one mpv instance through mpv's render API. The render context is made
// when the widget first gets OpenGL and must be freed before its mpv instance is destroyed.
class MpvVideoWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit MpvVideoWidget(QWidget* parent = nullptr);
  ~MpvVideoWidget() override;

  // Draws the frames of `handle` from now on (nullptr: none). Frees the old render context.
  void Attach(mpv_handle* handle);
  bool RenderReady() const { return render_ != nullptr; }
  bool GlReady() const { return gl_initialized_; }
  // A new frame is waiting; runs on the GUI thread.
  void FrameReady();

 signals:
  void GlInitialized();

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  void CreateRenderContext();
  void FreeRenderContext();

  mpv_handle* handle_ = nullptr;
  mpv_render_context* render_ = nullptr;
  bool gl_initialized_ = false;
};

}  // namespace klatkarz
