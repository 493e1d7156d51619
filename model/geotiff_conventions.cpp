/*
 * Routes libtiff's process-wide error and warning handlers to the calling thread's capture: a
 * capture installs the handlers once, stacks itself on the thread through outer_, and its
 * destructor unstacks it. On a thread with a capture, errors overwrite its message; otherwise both
 * kinds go to the earlier handlers.
 */
#include "model/geotiff_conventions.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qv {
namespace {

// The capture of this thread, or null.
thread_local TiffMessageCapture* tCapture = nullptr;

}  // namespace

// The handlers the capture installs, and those installed before them.
struct TiffMessageHandlers {
  static inline TIFFErrorHandler previousError = nullptr;
  static inline TIFFErrorHandler previousWarning = nullptr;

  static void Error(const char* module, const char* format, va_list args) {
    if (tCapture == nullptr) {
      if (previousError) previousError(module, format, args);
      return;
    }
    // vsnprintf cuts longer text to 511 bytes; each error replaces the previous message, so the
    // last one counts.
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    tCapture->message_ = module ? std::string(module) + ": " + text : std::string(text);
  }

  static void Warning(const char* module, const char* format, va_list args) {
    // With a capture present the warning is dropped.
    if (tCapture == nullptr && previousWarning) previousWarning(module, format, args);
  }

  static void InstallOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
      // Keeping the earlier handlers lets threads without a capture still reach them.
      previousError = TIFFSetErrorHandler(Error);
      previousWarning = TIFFSetWarningHandler(Warning);
    });
  }
};

TiffMessageCapture::TiffMessageCapture() : outer_(tCapture) {
  TiffMessageHandlers::InstallOnce();
  tCapture = this;
}

TiffMessageCapture::~TiffMessageCapture() {
  tCapture = outer_;
}

std::string TiffMessageCapture::ErrorOr(const std::string& otherwise) const {
  return message_.empty() ? otherwise : message_;
}

bool MergeGdalTags(TIFF* tif) {
  static const TIFFFieldInfo kGdalFields[] = {
      {kGdalMetadataTag, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
       const_cast<char*>("GDALMetadata")},
      {kGdalNoDataTag, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
       const_cast<char*>("GDALNoDataValue")},
  };
  // TIFFMergeFieldInfo returns 0 on success.
  return TIFFMergeFieldInfo(tif, kGdalFields, 2) == 0;
}

}  // namespace qv
