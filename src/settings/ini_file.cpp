#include "settings/ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

#include "files/safe_write.h"
#include "files/system_reason.h"

namespace klatkarz {

namespace {

// A file written by another tool may be in the Windows code page; UTF-8 is tried first.
QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  QStringDecoder cp1250("windows-1250");
  if (cp1250.isValid())
    return cp1250(bytes);
  return QString::fromLatin1(bytes);
}

QString Reason(int error) {
  return QString::fromStdString(files::SystemReason(error));
}

// The whole file, or the errno of the failed step.
int ReadBytes(const QString& path, QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : 0;
      ::close(fd);
      return error;
    }
    bytes.append(buffer, n);
  }
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool ParseIniInteger(const QString& text, int32_t& out) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    negative = t[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size())
    return false;
  // Hexadecimal covers the full 32 bits (0xFFFFFFFF is -1, as a colour may be written);
  // decimal must lie within the signed range.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < t.size(); ++i) {
    const int digit = QChar(t[i]).isDigit() && t[i].unicode() < 128 ? t[i].unicode() - '0'
                      : base == 16 && t[i] >= u'a' && t[i] <= u'f'  ? t[i].unicode() - 'a' + 10
                      : base == 16 && t[i] >= u'A' && t[i] <= u'F'  ? t[i].unicode() - 'A' + 10
                                                                    : -1;
    if (digit < 0)
      return false;
    value = value * base + digit;
    if (value > limit)
      return false;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  out = static_cast<int32_t>(negative ? 0u - bits : bits);
  return true;
}

bool IniFile::Load(QString* error) {
  QByteArray bytes;
  const int failure = ReadBytes(path_, bytes);
  if (failure != 0) {
    sections_.clear();
    // A missing file or folder is a first start, not an error.
    if (failure != ENOENT && failure != ENOTDIR && error) {
      *error = QStringLiteral(
                   "Nie można odczytać pliku ustawień \"%1\".\n%2\nUstawienia nie "
                   "zostaną w nim zapisane.")
                   .arg(QDir::toNativeSeparators(path_), Reason(failure));
    }
    return false;
  }
  Parse(bytes);
  return true;
}

void IniFile::Parse(const QByteArray& bytes) {
  sections_.clear();
  QString text = DecodeText(bytes);
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  const QStringList lines = text.split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    QString raw = lines[n];
    if (raw.endsWith(u'\r'))
      raw.chop(1);
    if (n == lines.size() - 1 && raw.isEmpty())
      break;  // the final line break
    const QString trimmed = raw.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
      const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
      sections_.push_back({name, {}});
      continue;
    }
    if (sections_.empty())
      sections_.push_back({QString(), {}});
    const int eq = raw.indexOf(u'=');
    if (eq > 0 && !trimmed.startsWith(u';') && !raw.left(eq).trimmed().isEmpty()) {
      sections_.back().lines.push_back({raw.left(eq).trimmed(), raw.mid(eq + 1).trimmed()});
    } else {
      sections_.back().lines.push_back({QString(), raw});
    }
  }
}

const IniFile::Line* IniFile::Find(const QString& section, const QString& key) const {
  for (const Section& s : sections_) {
    if (s.name.isEmpty() || !SameName(s.name, section))
      continue;
    for (const Line& line : s.lines) {
      if (!line.key.isEmpty() && SameName(line.key, key))
        return &line;
    }
  }
  return nullptr;
}

IniFile::Section& IniFile::SectionFor(const QString& name) {
  for (Section& s : sections_) {
    if (!s.name.isEmpty() && SameName(s.name, name))
      return s;
  }
  sections_.push_back({name, {}});
  return sections_.back();
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
  return Find(section, key) != nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Line* line = Find(section, key);
  return line ? line->value : def;
}

int32_t IniFile::ReadInteger(const QString& section, const QString& key, int32_t def) const {
  const Line* line = Find(section, key);
  int32_t value = 0;
  if (line && ParseIniInteger(line->value, value))
    return value;
  return def;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // A line break inside a value would split it into two lines of the file.
  QString clean = value;
  clean.replace(u'\r', u' ').replace(u'\n', u' ');
  Section& s = SectionFor(section);
  for (Line& line : s.lines) {
    if (!line.key.isEmpty() && SameName(line.key, key)) {
      line.value = clean;
      return;
    }
  }
  // New keys go after the last key of the section, before any trailing blank lines.
  auto pos = s.lines.end();
  while (pos != s.lines.begin() && std::prev(pos)->key.isEmpty() &&
         std::prev(pos)->value.trimmed().isEmpty()) {
    --pos;
  }
  s.lines.insert(pos, {key, clean});
}

void IniFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  WriteString(section, key, QString::number(value));
}

QStringList IniFile::Sections() const {
  QStringList out;
  for (const Section& s : sections_) {
    if (!s.name.isEmpty())
      out << s.name;
  }
  return out;
}

QStringList IniFile::Keys(const QString& section) const {
  QStringList out;
  for (const Section& s : sections_) {
    if (s.name.isEmpty() || !SameName(s.name, section))
      continue;
    for (const Line& line : s.lines) {
      if (!line.key.isEmpty())
        out << line.key;
    }
  }
  return out;
}

QByteArray IniFile::ToBytes() const {
  QString text;
  bool afterSection = false;
  for (std::size_t n = 0; n < sections_.size(); ++n) {
    const Section& s = sections_[n];
    // Only the lines before the first header go without one; an empty "[]" header further down
    // is written back too, or its keys would join the section above it.
    const bool header = n > 0 || !s.name.isEmpty();
    if (header) {
      // A blank line between sections, unless the previous one already ends with one.
      if (afterSection && !text.endsWith(QStringLiteral("\n\n")))
        text += u'\n';
      text += u'[' + s.name + QStringLiteral("]\n");
    }
    for (const Line& line : s.lines) {
      text += line.key.isEmpty() ? line.value : line.key + u'=' + line.value;
      text += u'\n';
    }
    afterSection = header;
  }
  return text.toUtf8();
}

bool IniFile::Save(QString* error) const {
  const auto fail = [&](int reason) {
    if (error) {
      *error = QStringLiteral("Nie można zapisać pliku ustawień \"%1\".\n%2")
                   .arg(QDir::toNativeSeparators(path_), Reason(reason));
    }
    return false;
  };
  if (path_.isEmpty())
    return fail(ENOENT);
  // A folder that cannot be made shows up as the write's own error just below.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QByteArray bytes = ToBytes();
  const files::WriteOutcome outcome = files::WriteFileSafely(
      QFile::encodeName(path_).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return outcome.ok() || fail(outcome.error);
}

}  // namespace klatkarz
