// The photo road at the game's largest grid: a decoded photo to both picture
// files, a 12 megapixel JPEG from its bytes to both files, and one camera
// frame converted and cropped.
#include "photo/core/FrameConversion.h"
#include "photo/core/PhotoFiles.h"
#include "photo/core/PhotoLoader.h"
#include "photo/core/SquareCrop.h"
#include "tests/photo/PhotoFixtures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>

namespace fs = std::filesystem;

namespace {

constexpr int kGrid = 80;

// Something like a photo: smooth light, a few shapes and sensor noise.
std::vector<uint8_t> PhotoLike(int w, int h)
{
    return photofix::Paint(w, h, [w, h](int x, int y) {
        const double u = double(x) / w, v = double(y) / h;
        const uint32_t noise = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u);
        const bool disc = (u - 0.6) * (u - 0.6) + (v - 0.4) * (v - 0.4) < 0.04;
        const int r = int(90 + 120 * u + (disc ? 60 : 0)) + int(noise % 13) - 6;
        const int g = int(60 + 100 * v + 40 * std::sin(u * 9)) + int((noise >> 8) % 13) - 6;
        const int b = int(150 - 80 * u * v + (disc ? -90 : 0)) + int((noise >> 16) % 13) - 6;
        auto c = [](int value) { return uint8_t(std::clamp(value, 0, 255)); };
        return photofix::Rgba{c(r), c(g), c(b), 255};
    });
}

struct Writable
{
    fs::path dir = fs::temp_directory_path() / ("tintabel_photo_bench_" + std::to_string(getpid()));
    Writable() { fs::create_directories(dir); }
    ~Writable() { fs::remove_all(dir); }
    std::string path() const { return dir.string() + "/"; }
};

void MakeFiles(benchmark::State& state, const Writable& w, const photo::PhotoImage& image)
{
    std::vector<uint8_t> square(size_t(kGrid) * kGrid * 4);
    get_image_square_data(image.rgba.data(), image.width, image.height, square.data(), kGrid);
    photo::MadePhotoPicture made;
    if (!photo::MakePhotoPictureFiles(w.path(), 2000, square.data(), kGrid, kGrid / 2, &made))
        state.SkipWithError("picture not made");
    benchmark::DoNotOptimize(made);
}

void BM_DecodedPhotoToFiles(benchmark::State& state)
{
    photo::PhotoImage image;
    image.width = image.height = 1024;
    image.rgba = PhotoLike(1024, 1024);
    Writable w;
    for (auto _ : state) MakeFiles(state, w, image);
}
BENCHMARK(BM_DecodedPhotoToFiles)->Unit(benchmark::kMillisecond);

void BM_JpegBytesToFiles(benchmark::State& state)
{
    const std::string jpeg = photofix::Jpeg(PhotoLike(4000, 3000), 4000, 3000, 6, 90);
    Writable w;
    for (auto _ : state) {
        photo::PhotoImage image;
        std::string why;
        if (!photo::DecodePhoto(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), image, &why))
            state.SkipWithError(why.c_str());
        MakeFiles(state, w, image);
    }
    state.counters["jpegBytes"] = double(jpeg.size());
}
BENCHMARK(BM_JpegBytesToFiles)->Unit(benchmark::kMillisecond);

void BM_CameraFrameConvertAndCrop(benchmark::State& state)
{
    const int w = 1280, h = 720;
    std::vector<uint8_t> frame(size_t(w) * h * 3 / 2);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t((i * 2654435761u) >> 13);
    std::vector<uint8_t> rgba(size_t(w) * h * 4), square(size_t(kGrid) * kGrid * 4);
    for (auto _ : state) {
        nv21_to_rgba(w, h, frame.data(), rgba.data());
        get_image_square_data(rgba.data(), w, h, square.data(), kGrid);
        benchmark::DoNotOptimize(square.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CameraFrameConvertAndCrop)->Unit(benchmark::kMillisecond);

} // namespace
