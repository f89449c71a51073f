#pragma once

#include "player/view/PictureLoader.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

// Page pictures of a book, decoded off the GUI thread at the size they are shown and kept
// only for the pages near the reader: a 40-page magazine holds a handful of pictures, not
// forty. Thumbnails are kept apart, small, for every page that was asked for. Flash movies
// and pages that cannot be read get a card or a note instead of a picture.
class PageImageCache : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDecodeThreads = 2;

    // pagePaths: one file per page; an empty path is a page the manifest does not name.
    explicit PageImageCache(const QStringList &pagePaths, QObject *parent = nullptr);
    ~PageImageCache() override;

    int pageCount() const { return int(m_paths.size()); }
    // Pages laid on a wash of their own colours rather than on paper (the covers).
    void setCoverPages(const QSet<int> &pages) { m_coverPages = pages; }
    QString pagePath(int page) const { return m_paths.value(page); }

    // The size pages are shown at, in device pixels. Pictures of another size stay until
    // their replacements arrive.
    void setPageSize(const QSize &size);
    QSize pageSize() const { return m_pageSize; }

    // Keeps (and decodes, in this order) exactly these pages; the rest are let go.
    void keep(const QList<int> &pages);

    // The page picture at page size, or a null image until it is ready.
    QImage page(int page) const { return m_pages.value(page).image; }
    bool isCurrent(int page) const;

    // Thumbnails: decoded on request at thumbnailSize, kept for the life of the cache.
    void setThumbnailSize(const QSize &size);
    void requestThumbnail(int page);
    QImage thumbnail(int page) const { return m_thumbnails.value(page); }

    // Waits until the queued decoding is done (for tests and measurements).
    void waitForDecoding();

signals:
    void pageReady(int page);
    void thumbnailReady(int page);

private:
    struct Entry {
        QImage image;
        quint64 generation = 0; // the page size it was made for
    };

    void request(int page, int priority);
    void accept(int page, quint64 generation, bool thumbnail, const LoadedPicture &loaded, const QSize &size);
    QImage composed(int page, const LoadedPicture &loaded, const QSize &size) const;

    QStringList m_paths;
    QSet<int> m_coverPages;
    QSize m_pageSize;
    QSize m_thumbnailSize;
    // Read by queued decodes too: one of an older page size ends before decoding.
    std::atomic<quint64> m_generation = 1;
    QHash<int, Entry> m_pages;
    QSet<int> m_wanted;
    QSet<int> m_pending; // page decodes queued for the current generation
    QHash<int, QImage> m_thumbnails;
    QSet<int> m_pendingThumbnails;
    QThreadPool m_pool;
};
