/*
 * Decodes page pictures on a thread pool and hands the composed images back on the owner's thread.
 * keep() fixes which pages are wanted and queues them with falling priority; each job posts its
 * result through a queued call to accept(), which files it only if the page-size generation still
 * matches and the page is still wanted, then emits pageReady. Thumbnails take the same path at the
 * lowest priority and stay cached until the thumbnail size changes. setPageSize() bumps the
 * generation, so jobs not yet started skip their work and older results are dropped.
 */
#include "player/view/PageImageCache.h"

#include "player/view/PageArt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRunnable>

namespace {

// Runs on a worker: the picture fitted to size on its page, or what the file holds instead.
LoadedPicture decodePage(const QString &path, const QSize &size, bool cover)
{
    // An empty path skips loading and passes on a default LoadedPicture.
    LoadedPicture loaded = path.isEmpty() ? LoadedPicture() : PictureLoader::load(path, size);
    if (loaded.isPicture())
        loaded.image = cover ? PageArt::pictureOnBlur(loaded.image, size) : PageArt::pictureOnPaper(loaded.image, size);
    return loaded;
}

} // namespace

PageImageCache::PageImageCache(const QStringList &pagePaths, QObject *parent)
    : QObject(parent)
    , m_paths(pagePaths)
{
    m_pool.setMaxThreadCount(kDecodeThreads);
}

PageImageCache::~PageImageCache()
{
    // Jobs post their results to this object: let none outlive it.
    m_pool.clear();
    m_pool.waitForDone();
}

void PageImageCache::setPageSize(const QSize &size)
{
    // An unchanged or empty size is ignored, so repeated resizes to the same size cost nothing.
    if (size == m_pageSize || size.isEmpty())
        return;
    m_pageSize = size;
    ++m_generation;
    // Clearing the pending set lets request() queue the wanted pages again; m_pages is left as is,
    // and its entries only stop counting as current.
    m_pending.clear();
    const QList<int> wanted = m_wanted.values();
    // Re-queued at priority 0, behind nothing but earlier page jobs.
    for (int page : wanted)
        request(page, 0);
}

bool PageImageCache::isCurrent(int page) const
{
    const auto found = m_pages.constFind(page);
    // Current means decoded for the present page size; an image from before the last setPageSize()
    // does not count.
    return found != m_pages.constEnd() && found->generation == m_generation;
}

void PageImageCache::keep(const QList<int> &pages)
{
    // Pages outside the new list leave the cache at once.
    m_wanted = QSet<int>(pages.cbegin(), pages.cend());
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (m_wanted.contains(it.key()))
            ++it;
        else
            it = m_pages.erase(it);
    }
    // The first page listed gets the highest priority: for pages {4, 5, 3} the priorities are 3, 2
    // and 1.
    int priority = int(pages.size());
    for (int page : pages)
        request(page, priority--);
}

void PageImageCache::request(int page, int priority)
{
    // Out-of-range pages, an unset page size, a current image or an already queued job all skip
    // the request, so repeated keep() calls queue no duplicates.
    if (page < 0 || page >= pageCount() || m_pageSize.isEmpty() || isCurrent(page) || m_pending.contains(page))
        return;
    m_pending.insert(page);
    const QString path = m_paths.at(page);
    const QSize size = m_pageSize;
    // Values are copied into the job so it reads no member the owner's thread may change, apart
    // from the atomic generation.
    const quint64 generation = m_generation;
    const bool cover = m_coverPages.contains(page);
    m_pool.start(
        [this, page, path, size, generation, cover] {
            if (generation != m_generation.load())
                return; // the page size changed while this waited: its result would be dropped
            const LoadedPicture result = decodePage(path, size, cover);
            // The queued call runs accept() on the thread this object lives in.
            QMetaObject::invokeMethod(
                this, [this, page, generation, result, size] { accept(page, generation, false, result, size); },
                Qt::QueuedConnection);
        },
        priority);
}

void PageImageCache::setThumbnailSize(const QSize &size)
{
    if (size == m_thumbnailSize || size.isEmpty())
        return;
    m_thumbnailSize = size;
    m_thumbnails.clear();
    m_pendingThumbnails.clear();
}

void PageImageCache::requestThumbnail(int page)
{
    // Thumbnails carry no generation; setThumbnailSize() clears them instead.
    if (page < 0 || page >= pageCount() || m_thumbnailSize.isEmpty() || m_thumbnails.contains(page)
        || m_pendingThumbnails.contains(page))
        return;
    m_pendingThumbnails.insert(page);
    const QString path = m_paths.at(page);
    const QSize size = m_thumbnailSize;
    const bool cover = m_coverPages.contains(page);
    // Priority −1 keeps thumbnails behind every page job, which keep() queues at 1 or more and
    // setPageSize() at 0.
    m_pool.start(
        [this, page, path, size, cover] {
            const LoadedPicture result = decodePage(path, size, cover);
            QMetaObject::invokeMethod(
                this, [this, page, result, size] { accept(page, 0, true, result, size); }, Qt::QueuedConnection);
        },
        -1);
}

void PageImageCache::accept(int page, quint64 generation, bool thumbnail, const LoadedPicture &loaded,
                            const QSize &size)
{
    if (thumbnail) {
        // A thumbnail decoded for an older thumbnail size is discarded; its page is no longer
        // pending, so it can be requested again.
        if (size != m_thumbnailSize)
            return;
        m_pendingThumbnails.remove(page);
        m_thumbnails.insert(page, composed(page, loaded, size));
        emit thumbnailReady(page);
        return;
    }
    if (generation != m_generation)
        return;
    m_pending.remove(page);
    // A page dropped by keep() while decoding is not stored, though its pending mark is cleared.
    if (!m_wanted.contains(page))
        return;
    m_pages.insert(page, { composed(page, loaded, size), generation });
    emit pageReady(page);
}

QImage PageImageCache::composed(int page, const LoadedPicture &loaded, const QSize &size) const
{
    if (loaded.isPicture())
        return loaded.image;
    // The movie card and the unavailable note show only the file name, not the full path.
    return PageArt::nonPicturePage(size, loaded, QFileInfo(m_paths.value(page)).fileName());
}

void PageImageCache::waitForDecoding()
{
    // Waiting for the pool and then delivering this object's posted events runs every queued
    // accept() before returning, when called on this object's thread.
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}
