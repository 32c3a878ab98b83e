// What the logo costs: reading its headers when the window is built, and
// decoding it on the first paint, in 24-bit colour and quantised for an
// 8-bit display; and what every later paint costs, drawing the kept bitmap.
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "platform/jpeg_decoder.h"
#include "platform/jpeg_image.h"
#include "resources/embedded.h"

namespace {

void ReadLogoHeader(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadJpegHeader(LogoJpegFile()));
}
BENCHMARK(ReadLogoHeader);

void DecodeLogo(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::DecodeJpeg(LogoJpegFile(), depth));
}
BENCHMARK(DecodeLogo)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

// As the picture box paints: the kept bitmap wrapped, not copied, and drawn.
void RepaintDecodedLogo(benchmark::State& state) {
  TJPEGImage logo;
  logo.LoadFromBytes(LogoJpegFile());
  QImage target(105, 105, QImage::Format_RGB32);
  for (auto _ : state) {
    const platform::Bitmap& bitmap = logo.Bitmap();
    const QImage shown(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                       bitmap.width * 4, QImage::Format_ARGB32);
    QPainter painter(&target);
    painter.drawImage(QPoint(0, 0), shown);
  }
}
BENCHMARK(RepaintDecodedLogo)->Unit(benchmark::kMicrosecond);

}  // namespace
