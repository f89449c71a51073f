// libFuzzer entry for one of the player's readers, chosen when compiling (QUIB_FUZZ_SCENE,
// QUIB_FUZZ_MANIFEST, QUIB_FUZZ_CONTENTS, QUIB_FUZZ_SWF). Each must return a value within
// its stated limits for any bytes, and never name a file outside the folder it reads from.
#include "player/core/BookManifest.h"
#include "player/core/ContentSniffer.h"
#include "player/core/ContentsCodec.h"
#include "player/core/ContentsRecord.h"
#include "player/core/SceneReader.h"
#include "player/core/SwfHeader.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting makes libFuzzer record the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Marked maybe_unused because the scene and SWF builds never call it.
[[maybe_unused]] void checkEntries(const ContentsEntries &entries)
{
    check(entries.size() <= ContentsCodec::kMaxEntries);
    for (const ContentsEntry &entry : entries)
        check(entry.page >= 0 && entry.page <= ContentsCodec::kMaxPage);
    // What the editor writes back is read as the same entries (titles with a page).
    ContentsEntries linked;
    // Keeps only what the editor would write back: entries with a positive page and a title,
    // clipped to the title limit. Parsing the formatted text must give back as many entries; only
    // the count is compared.
    for (const ContentsEntry &entry : entries) {
        if (entry.page > 0 && !entry.title.isEmpty())
            linked.append({ entry.title.left(ContentsCodec::kMaxTitleCharacters), entry.page });
    }
    const QByteArray info = ContentsCodec::formatInfo(linked).toUtf8();
    const ContentsEntries again = ContentsCodec::parseInfo(info);
    check(again.size() == linked.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
#if defined(QUIB_FUZZ_SCENE)
    // Every file path the scene names must clean to inside /magazine/: "/magazine/../x" cleans to
    // "/x" and aborts.
    const SceneReadResult read = SceneReader::parse(bytes, QStringLiteral("/magazine"));
    if (read.ok) {
        // The parsed kind must agree with the kind its own name maps to.
        check(read.scene.kind == SceneKindFromName(read.scene.kindName));
        for (auto it = read.scene.values.cbegin(); it != read.scene.values.cend(); ++it) {
            const QString path = read.scene.filePath(it.key(), QString());
            check(path.isEmpty() || QDir::cleanPath(path).startsWith(QLatin1String("/magazine/")));
        }
    }
#elif defined(QUIB_FUZZ_MANIFEST)
    const BookManifest manifest = BookManifestReader::parse(bytes);
    check(manifest.pageFiles.size() <= BookManifest::kMaxPages);
    check(manifest.bookSpeed >= BookManifest::kMinBookSpeed && manifest.bookSpeed <= BookManifest::kMaxBookSpeed);
    // Page names must stay plain file names, with no separator of either kind and never "..".
    for (const QString &name : manifest.pageFiles)
        check(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".."));
    checkEntries(manifest.contents);
#elif defined(QUIB_FUZZ_CONTENTS)
    checkEntries(ContentsCodec::parseInfo(bytes));
    checkEntries(ContentsCodec::parseManifestValue(bytes));
    // The last info record found must not contain '&'.
    if (const auto info = ContentsRecord::lastInfo(bytes))
        check(!info->contains('&'));
#elif defined(QUIB_FUZZ_SWF)
    // Both readers see only their own head of the input. An accepted header implies a SWF sniff,
    // and a SWF sniff with at least 8 bytes implies an accepted header.
    const ContentKind kind = ContentSniffer::sniff(bytes.left(ContentSniffer::kHeadBytes));
    const SwfHeaderResult movie = SwfHeaderReader::read(bytes.left(SwfHeaderReader::kReadBytes));
    if (movie.ok)
        check(kind == ContentKind::Swf);
    if (kind == ContentKind::Swf && bytes.size() >= 8)
        check(movie.ok);
    // The frame facts are only bounded when the header says it has them.
    if (movie.ok && movie.header.hasFrameFacts)
        check(movie.header.frameCount >= 0 && movie.header.frameRate >= 0 && movie.header.frameRate < 256);
    (void)ContentSniffer::looksLikeAudio(bytes.left(ContentSniffer::kHeadBytes));
#endif
    return 0;
}
