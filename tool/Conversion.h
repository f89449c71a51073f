#pragma once

#include "tool/ToolRequest.h"
#include "tool/formats/PictureSize.h"

#include <optional>

namespace tool {

class Notifier;
class RasterImage;

// The four conversion modes: "0" cover fit (exactly 350 × 525, in place), "1" page fit (each side
// clamped to 700 × 525, in place, nothing done when it fits), "2" convert to BMP and "3" convert
// to JPEG beside the input. Any other mode does nothing. A picture the tool cannot read gets the
// read-failure message; a probe that fails or a writer that refuses ends silently.
class Conversion
{
public:
    static constexpr PictureSize kCoverSize { 350, 525 };
    static constexpr PictureSize kPageLimit { 700, 525 };
    static constexpr const char *kReadFailureCaption = "错误";
    static constexpr const char *kReadFailureText = "读取文件失败，此格式无效或不支持";
    static constexpr const char *kFormatMessageCaption = "error!";

    explicit Conversion(Notifier &notifier)
        : m_notifier(notifier)
    { }

    void run(const ToolRequest &request);

    // The page-fit target for a picture of this size; nothing when it already fits.
    static std::optional<PictureSize> pageFitTarget(PictureSize size);
    // Mode 2 and 3 output: the input path without its last four characters, then the extension.
    static std::string convertedPath(const std::string &path, const char *extension);

private:
    void coverFit(const std::string &path);
    void pageFit(const std::string &path);
    void convert(const std::string &path, const char *extension);
    // Reads (resampled to size while reading where the format can), resamples, writes.
    void resampleAndWrite(const std::string &path, const std::string &output, PictureSize size);

    Notifier &m_notifier;
};

} // namespace tool
