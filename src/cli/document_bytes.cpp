#include "cli/document_bytes.h"

namespace klatkarz::cli {

DocumentBytes SplitDocument(std::string_view bytes) {
  DocumentViews views = SplitDocumentInPlace(bytes);
  return {std::vector<std::string>(views.lines.begin(), views.lines.end()),
          std::move(views.lineBreak), views.endsWithBreak};
}

DocumentViews SplitDocumentInPlace(std::string_view bytes) {
  DocumentViews doc;
  // Room for lines of 16 bytes on average, more than subtitles need, so the list of a large file
  // is not grown and copied again and again; what stays unused is never touched.
  doc.lines.reserve(bytes.size() / 16 + 1);
  bool anyBreak = false;
  bool anyCrLf = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      doc.lines.emplace_back(bytes.substr(start));
      break;
    }
    anyBreak = true;
    std::size_t end = lf;
    if (end > start && bytes[end - 1] == '\r') {
      anyCrLf = true;
      --end;
    }
    doc.lines.emplace_back(bytes.substr(start, end - start));
    start = lf + 1;
  }
  doc.endsWithBreak = !bytes.empty() && bytes.back() == '\n';
  doc.lineBreak = (anyBreak && !anyCrLf) ? "\n" : "\r\n";
  return doc;
}

std::string JoinDocument(const std::vector<std::string>& lines, const std::string& lineBreak,
                         bool endsWithBreak) {
  std::size_t size = 0;
  for (const auto& line : lines)
    size += line.size() + lineBreak.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      out += lineBreak;
    out += lines[i];
  }
  if (endsWithBreak && !lines.empty())
    out += lineBreak;
  return out;
}

}  // namespace klatkarz::cli
