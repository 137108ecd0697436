#include "settings/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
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

// A line written by another tool may be in the Windows code page; UTF-8 is tried first. Each
// line on its own, so one stray byte spoils no other line.
QString DecodeLine(const QByteArray& bytes, bool& utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  utf8 = !decoder.hasError();
  if (utf8)
    return text;
  QStringDecoder cp1250("windows-1250");
  if (cp1250.isValid())
    return cp1250(bytes);
  return QString::fromLatin1(bytes);
}

// Stands for "not a regular file" among the errno values ReadBytes gives.
constexpr int kNotRegular = -1;

QString Reason(int error) {
  if (error == kNotRegular)
    return QStringLiteral("To nie jest zwykły plik.");
  return QString::fromStdString(files::SystemReason(error));
}

// The whole file, or the errno of the failed step. Opened without blocking and read only as a
// regular file: a named pipe would hold the program before its window ever opens.
int ReadBytes(const QString& path, QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegular;
  }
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
  QByteArrayView rest(bytes);
  // Every mark an editor put at the start: one left in the first line would be written back at
  // the start of the file and taken for the mark next time.
  while (rest.startsWith("\xEF\xBB\xBF"))
    rest = rest.sliced(3);
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf('\n');
    QByteArray line = (end < 0 ? rest : rest.first(end)).toByteArray();
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    if (line.endsWith('\r'))
      line.chop(1);
    bool utf8 = true;
    const QString raw = DecodeLine(line, utf8);
    const QByteArray kept = utf8 ? QByteArray() : line;
    const QString trimmed = raw.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
      const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
      sections_.push_back({name, {}, kept});
      continue;
    }
    if (sections_.empty())
      sections_.push_back({QString(), {}, {}});
    const int eq = raw.indexOf(u'=');
    if (eq > 0 && !trimmed.startsWith(u';') && !raw.left(eq).trimmed().isEmpty()) {
      sections_.back().lines.push_back({raw.left(eq).trimmed(), raw.mid(eq + 1).trimmed(), kept});
    } else {
      sections_.back().lines.push_back({QString(), raw, kept});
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
  sections_.push_back({name, {}, {}});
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
      // The same value keeps the line's own bytes; a new one is written in UTF-8.
      if (line.value != clean) {
        line.value = clean;
        line.bytes.clear();
      }
      return;
    }
  }
  // New keys go after the last key of the section, before any trailing blank lines.
  auto pos = s.lines.end();
  while (pos != s.lines.begin() && std::prev(pos)->key.isEmpty() &&
         std::prev(pos)->value.trimmed().isEmpty()) {
    --pos;
  }
  s.lines.insert(pos, {key, clean, {}});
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
  QByteArray text;
  bool afterSection = false;
  for (std::size_t n = 0; n < sections_.size(); ++n) {
    const Section& s = sections_[n];
    // Only the lines before the first header go without one; an empty "[]" header further down
    // is written back too, or its keys would join the section above it.
    const bool header = n > 0 || !s.name.isEmpty();
    if (header) {
      // A blank line between sections, unless the previous one already ends with one.
      if (afterSection && !text.endsWith("\n\n"))
        text += '\n';
      text += s.header.isEmpty() ? ('[' + s.name + u']').toUtf8() : s.header;
      text += '\n';
    }
    for (const Line& line : s.lines) {
      if (!line.bytes.isEmpty())
        text += line.bytes;
      else
        text += (line.key.isEmpty() ? line.value : line.key + u'=' + line.value).toUtf8();
      text += '\n';
    }
    afterSection = header;
  }
  return text;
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
