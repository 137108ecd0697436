#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace klatkarz {

// A small INI file kept in memory: sections and keys stay in the order they first appeared
// (new ones are appended), comments and unknown keys survive a rewrite, and section and key
// names compare without regard to case. Nothing touches the disk except Load and Save.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }
  void setPath(QString path) { path_ = std::move(path); }

  // Reads the file at path(); returns whether a file was read. A missing file gives an empty
  // INI. So does a file that exists but cannot be read, and then `error` (if given) says so in
  // Polish with the system's reason: such a file must not be overwritten with defaults.
  bool Load(QString* error = nullptr);
  // Replaces the contents with the given text, read line by line as UTF-8: a line that is not
  // valid UTF-8 reads as Windows-1250 and is written back byte for byte until it is changed.
  void Parse(const QByteArray& bytes);

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Decimal, or hexadecimal after "0x"/"0X", with one optional sign and surrounding blanks;
  // anything else (empty, letters, trailing characters, out of 32-bit range) gives `def`.
  int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
  bool HasKey(const QString& section, const QString& key) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int32_t value);

  // The whole file as written to disk: UTF-8 (lines not valid UTF-8 as they were read), one
  // "key=value" per line, LF line ends.
  QByteArray ToBytes() const;
  QStringList Sections() const;
  QStringList Keys(const QString& section) const;

  // Writes the whole file, creating the folder when needed, so that a failure leaves the old file
  // as it was (files::WriteFileSafely). On failure `error` (if given) says so in Polish with the
  // system's reason.
  bool Save(QString* error = nullptr) const;

 private:
  struct Line {
    QString key;    // empty for a comment or blank line
    QString value;  // the raw text for a comment or blank line
    // The line's bytes when they are not valid UTF-8: a value read through a guessed encoding is
    // never written back in another one.
    QByteArray bytes;
  };
  struct Section {
    QString name;  // empty for lines before the first section header
    std::vector<Line> lines;
    QByteArray header;  // the header line's bytes when they are not valid UTF-8
  };

  const Line* Find(const QString& section, const QString& key) const;
  Section& SectionFor(const QString& name);

  QString path_;
  std::vector<Section> sections_;
};

// Lenient integer of the settings file, exposed for its tests: true and `out` set on success.
bool ParseIniInteger(const QString& text, int32_t& out);

}  // namespace klatkarz
