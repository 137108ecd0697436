#pragma once

namespace klatkarz {

// What the settings dialog changes outside the settings themselves. The program implements
// it; the dialog calls the steps in this order after OK: tool bar, video placement, editor font,
// backup interval.
class SettingsApplier {
 public:
  virtual ~SettingsApplier() = default;
  // Shows or hides ToolBar1.
  virtual void SetToolBarVisible(bool visible) = 0;
  // Called right after MovieInWindow was stored, whether or not it changed; does nothing while
  // no video is open.
  virtual void ApplyVideoPlacement(bool movieInWindow) = 0;
  // The editor's font size in points (6 to 22 from the dialog).
  virtual void SetEditorFontSize(int points) = 0;
  // Seconds between backups of unsaved changes (0 to 86400 from the dialog; 0: none), from now on.
  virtual void SetBackupInterval(int seconds) = 0;
};

}  // namespace klatkarz
