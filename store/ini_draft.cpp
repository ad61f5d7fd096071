/*
 * Keeps one data file as a list of parts: the bytes before the base's first section, one part per
 * base section, then one per added section. Each part is a slice of the shared base until a change
 * copies it. Lookups go to the base while a part is untouched, and to a lazily parsed document of
 * the part's own bytes after that. Changes run IniDocument's withValue or withoutKey on that one
 * part alone, and bytes() joins the parts in order.
 */
#include "store/ini_draft.h"

#include "store/ini_codec.h"

namespace ini {

namespace {

// Folds A-Z only, so added_ keys match names the way sameName does: "Room" and "ROOM" both give
// "room", and non-ASCII bytes stay as they are.
QByteArray folded(QByteArrayView name)
{
    QByteArray out(name.data(), name.size());
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    return out;
}

} // namespace

IniDraft::IniDraft(std::shared_ptr<const IniDocument> base)
    : base_(std::move(base)), newLine_(base_->newLine().toByteArray())
{
    const qsizetype count = base_->sectionCount();
    const qsizetype size = base_->bytes().size();
    // Part 0 is whatever precedes the start of base section 0; part i + 1 covers base section i,
    // which is why partOf adds one to a base section index.
    parts_.resize(size_t(count + 1));
    parts_[0].baseEnd = count > 0 ? base_->sectionStart(0) : size;
    for (qsizetype i = 0; i < count; ++i) {
        parts_[size_t(i + 1)].baseStart = base_->sectionStart(i);
        parts_[size_t(i + 1)].baseEnd = base_->sectionEnd(i);
    }
}

IniDraft::~IniDraft() = default;

int IniDraft::partOf(QByteArrayView section) const
{
    const qsizetype i = base_->sectionIndex(section);
    if (i >= 0)
        return int(i + 1);
    // A section added by setValue; -1 means the file has no section of that name yet.
    return added_.value(folded(section), -1);
}

QByteArrayView IniDraft::partBytes(const Part& part) const
{
    if (part.own)
        return part.bytes;
    return QByteArrayView(base_->bytes()).sliced(part.baseStart, part.baseEnd - part.baseStart);
}

const IniDocument& IniDraft::partDocument(Part& part) const
{
    // Parses part.bytes, which stay empty until makeOwn, so callers make the part own first; the
    // cached document is dropped whenever those bytes change.
    if (!part.parsed)
        part.parsed = std::make_unique<IniDocument>(part.bytes);
    return *part.parsed;
}

void IniDraft::makeOwn(Part& part)
{
    if (part.own)
        return;
    part.bytes = partBytes(part).toByteArray();
    part.own = true;
    part.parsed.reset();
}

std::optional<QByteArrayView> IniDraft::rawValue(QByteArrayView section, QByteArrayView key) const
{
    const int p = partOf(section);
    if (p < 0)
        return std::nullopt;
    Part& part = parts_[size_t(p)];
    // An untouched part answers from the base, which finds the same first section of the name that
    // the part holds.
    return part.own ? partDocument(part).rawValue(section, key) : base_->rawValue(section, key);
}

std::vector<QByteArrayView> IniDraft::keyNames(QByteArrayView section) const
{
    const int p = partOf(section);
    if (p < 0)
        return {};
    Part& part = parts_[size_t(p)];
    return part.own ? partDocument(part).keyNames(section) : base_->keyNames(section);
}

bool IniDraft::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView storedValue)
{
    const int p = partOf(section);
    if (p < 0) {
        // A new section at the end; a last line without a line end gets one first.
        qsizetype size = 0;
        Part* last = nullptr;
        for (Part& part : parts_) {
            const qsizetype n = partBytes(part).size();
            size += n;
            if (n > 0)
                last = &part;
        }
        // A file holding only a byte-order mark counts as empty, so no line end is added after it.
        const qsizetype dataStart = base_->bytes().startsWith(kUtf8Bom) ? 3 : 0;
        if (last && size > dataStart) {
            const char end = partBytes(*last).back();
            // Example: a file ending in "x=1" with no line end gets newLine_ appended to its last
            // part, so the added "[b]" line starts a line of its own instead of joining "x=1".
            if (end != '\n' && end != '\r') {
                makeOwn(*last);
                last->bytes.append(newLine_);
                // makeOwn drops the parsed document only when it copies; a part that was already
                // own may still hold one, now stale.
                last->parsed.reset();
            }
        }
        Part added;
        added.own = true;
        added.bytes.reserve(section.size() + key.size() + storedValue.size() + 8);
        added.bytes.append('[').append(section).append(']').append(newLine_);
        added.bytes.append(key).append('=').append(storedValue).append(newLine_);
        // The new part's index is the vector's size before the push_back.
        added_.insert(folded(section), int(parts_.size()));
        parts_.push_back(std::move(added));
        edited_ = true;
        return true;
    }
    Part& part = parts_[size_t(p)];
    makeOwn(part);
    // newLine_ is passed because the part, parsed alone, would take its own first line end rather
    // than the file's.
    auto changed = partDocument(part).withValue(section, key, storedValue, newLine_);
    // The value is already stored as it is: the part keeps bytes equal to its old ones, and
    // edited_ stays as it was.
    if (!changed)
        return false;
    part.bytes = std::move(*changed);
    part.parsed.reset();
    edited_ = true;
    return true;
}

bool IniDraft::removeKey(QByteArrayView section, QByteArrayView key)
{
    const int p = partOf(section);
    // Checking first keeps a missing key from copying the part.
    if (p < 0 || !rawValue(section, key))
        return false;
    Part& part = parts_[size_t(p)];
    makeOwn(part);
    auto changed = partDocument(part).withoutKey(section, key);
    if (!changed)
        return false;
    part.bytes = std::move(*changed);
    part.parsed.reset();
    edited_ = true;
    // The removed line may have been the first one, whose line end new lines take.
    findNewLine();
    return true;
}

std::vector<QByteArrayView> IniDraft::sectionNames() const
{
    std::vector<QByteArrayView> names = base_->sectionNames();
    // Changes to base parts only replace, add or remove key lines of an existing section, so
    // base_'s list still holds; the loop starts past the base's parts.
    for (std::size_t p = std::size_t(base_->sectionCount()) + 1; p < parts_.size(); ++p)
        for (QByteArrayView name : partDocument(parts_[p]).sectionNames())
            names.push_back(name);
    return names;
}

void IniDraft::findNewLine()
{
    bool afterCr = false;
    // afterCr carries across parts, so a CR ending one part and an LF starting the next still give
    // CR LF. A file whose only line end is a final CR gets CR, and one without any gets CR LF.
    for (const Part& part : parts_) {
        for (char c : partBytes(part)) {
            if (afterCr) {
                newLine_ = c == '\n' ? QByteArray("\r\n") : QByteArray("\r");
                return;
            }
            if (c == '\n') {
                newLine_ = QByteArray("\n");
                return;
            }
            afterCr = c == '\r';
        }
    }
    newLine_ = afterCr ? QByteArray("\r") : QByteArray("\r\n");
}

QByteArray IniDraft::bytes() const
{
    qsizetype size = 0;
    for (const Part& part : parts_)
        size += partBytes(part).size();
    QByteArray out;
    // Sized first so the joined file is allocated once.
    out.reserve(size);
    for (const Part& part : parts_)
        out.append(partBytes(part));
    return out;
}

} // namespace ini
