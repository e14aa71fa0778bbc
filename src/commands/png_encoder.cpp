/*
 * Encodes an image as a complete PNG in memory. The pixels are first laid out as palette indices
 * or RGB bytes, then the rows are split into bands that are filtered and deflated side by side,
 * each writing only to its own slot. Once the threads are joined, the bands are appended in row
 * order, their checksums are combined into one, and the stream is wrapped in PNG chunks. A null
 * image or a failed band gives an empty array, which ExportPicture reports as a failure.
 */
#include "commands/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace wkalv {
namespace {

// PNG numbers have their high byte first, whatever the machine's own order: 640 is written as 00
// 00 02 80.
void PutU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(b, 4);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum below covers the type and the data;
  // `start` marks where that range begins.
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                          static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

using Rows = PngPixels;

}  // namespace

PngPixels PreparePngPixels(const QImage& image) {
  // One known format lets both passes read the rows as QRgb values, whatever the caller's image
  // was.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Rows r;
  r.width = rgb.width();
  r.height = rgb.height();
  r.bpp = 1;
  r.raw.resize(static_cast<size_t>(r.width) * r.height);
  std::unordered_map<QRgb, uint8_t> index;
  QRgb last = 0;
  uint8_t last_index = 0;
  bool have_last = false, indexed = true;
  for (int y = 0; y < r.height && indexed; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uint8_t* out = r.raw.data() + static_cast<size_t>(y) * r.width;
    for (int x = 0; x < r.width; ++x) {
      // The top byte is forced to full, so pixels that differ only there share one palette entry.
      const QRgb c = in[x] | 0xFF000000u;
      // Runs of one colour are common in these pictures, and a repeated colour skips the hash
      // lookup.
      if (!have_last || c != last) {
        auto it = index.find(c);
        if (it == index.end()) {
          // Indices 0 to 255 fill a byte, so the 257th colour ends the attempt. The break leaves
          // the row and the cleared flag ends the outer loop.
          if (r.palette.size() == 256) {
            indexed = false;
            break;
          }
          it = index.emplace(c, static_cast<uint8_t>(r.palette.size())).first;
          r.palette.push_back(c);
        }
        last = c;
        last_index = it->second;
        have_last = true;
      }
      out[x] = last_index;
    }
  }
  if (indexed) return r;
  // bpp has to change before stride() is used below, since the row length is computed from it. The
  // second pass then overwrites the indices already written.
  r.bpp = 3;
  r.palette.clear();
  r.raw.resize(r.stride() * r.height);
  for (int y = 0; y < r.height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uint8_t* out = r.raw.data() + r.stride() * y;
    for (int x = 0; x < r.width; ++x) {
      out[3 * x] = static_cast<uint8_t>(qRed(in[x]));
      out[3 * x + 1] = static_cast<uint8_t>(qGreen(in[x]));
      out[3 * x + 2] = static_cast<uint8_t>(qBlue(in[x]));
    }
  }
  return r;
}

namespace {

// One piece of the stream: rows [first, last) filtered and deflated; every
// piece but the last ends on a byte boundary without closing the stream, so
// the pieces join into one.
struct Piece {
  std::string deflated;
  // 1 is the Adler-32 value of no data, the start from which checksums are built.
  uLong adler = 1;
  size_t length = 0;  // bytes before deflating
  bool ok = true;
};

void DeflateRows(const Rows& r, int first, int last, bool final_piece, Piece* piece) {
  const size_t stride = r.stride();
  std::vector<uint8_t> filtered((stride + 1) * static_cast<size_t>(last - first));
  for (int y = first; y < last; ++y) {
    uint8_t* out = filtered.data() + (stride + 1) * (y - first);
    const uint8_t* in = r.raw.data() + stride * y;
    out[0] = 1;  // Sub
    // The first bpp bytes have no left neighbour and are kept as they are. The others wrap modulo
    // 256: 10 after 250 is stored as 16, and 250 + 16 gives 10 again. The neighbour is read from
    // the unfiltered pixels, so bands don't depend on each other.
    for (size_t i = 0; i < stride; ++i)
      out[1 + i] =
          static_cast<uint8_t>(in[i] - (i >= static_cast<size_t>(r.bpp) ? in[i - r.bpp] : 0));
  }
  piece->length = filtered.size();
  // Taken over the filtered bytes before compression, as zlib's closing checksum requires.
  piece->adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
  z_stream z{};
  // The negative window size asks for raw deflate data without header or trailer; EncodePng adds
  // those once for the joined stream.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    piece->ok = false;
    return;
  }
  piece->deflated.resize(deflateBound(&z, filtered.size()) + 16);
  z.next_in = filtered.data();
  z.avail_in = static_cast<uInt>(filtered.size());
  z.next_out = reinterpret_cast<Bytef*>(piece->deflated.data());
  z.avail_out = static_cast<uInt>(piece->deflated.size());
  const int rc = deflate(&z, final_piece ? Z_FINISH : Z_FULL_FLUSH);
  // A single call must take all the input. Success reads differently in the two cases:
  // Z_STREAM_END when the stream is closed, Z_OK after a flush.
  piece->ok = final_piece ? rc == Z_STREAM_END : rc == Z_OK;
  piece->deflated.resize(z.total_out);
  deflateEnd(&z);
}

}  // namespace

QByteArray EncodePng(const QImage& image, unsigned threads) {
  if (image.isNull()) return {};
  const Rows r = PreparePngPixels(image);
  // hardware_concurrency may return 0 when the count is unknown, hence the lower limit.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const int pieces = static_cast<int>(std::clamp<unsigned>(threads, 1, 16));
  // Never more bands than rows, so no band is empty.
  const int count = std::min(pieces, r.height);
  std::vector<Piece> parts(static_cast<size_t>(count));
  std::vector<std::thread> workers;
  for (int k = 0; k < count; ++k) {
    // Bounds come from the whole height, so neighbouring bands meet exactly: 10 rows in 4 bands
    // are cut at 0, 2, 5, 7 and 10.
    const int first = static_cast<int>(static_cast<long>(r.height) * k / count);
    const int last = static_cast<int>(static_cast<long>(r.height) * (k + 1) / count);
    const bool final_piece = k == count - 1;
    if (k == count - 1) {
      // The last band runs on the calling thread, which would otherwise only wait.
      DeflateRows(r, first, last, final_piece, &parts[k]);
    } else {
      workers.emplace_back(DeflateRows, std::cref(r), first, last, final_piece, &parts[k]);
    }
  }
  // The threads hold references to `r` and `parts`, so they must finish before the results are
  // read or the function returns.
  for (std::thread& t : workers) t.join();

  std::string idat("\x78\x01", 2);  // zlib header: deflate, 32 KiB window, fastest
  uLong adler = 1;
  for (const Piece& p : parts) {
    if (!p.ok) return {};
    idat += p.deflated;
    // Combining needs the length of the later band before compression, which is why Piece records
    // it.
    adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.length));
  }
  PutU32(idat, static_cast<uint32_t>(adler));

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  PutU32(ihdr, static_cast<uint32_t>(r.width));
  PutU32(ihdr, static_cast<uint32_t>(r.height));
  ihdr += static_cast<char>(8);                   // bit depth
  ihdr += static_cast<char>(r.bpp == 1 ? 3 : 2);  // palette or RGB
  ihdr.append("\0\0\0", 3);                       // deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", ihdr);
  // Written only when both directions are set. This chunk and the palette must come before the
  // image data.
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    std::string phys;
    PutU32(phys, static_cast<uint32_t>(image.dotsPerMeterX()));
    PutU32(phys, static_cast<uint32_t>(image.dotsPerMeterY()));
    phys += static_cast<char>(1);  // per metre
    Chunk(out, "pHYs", phys);
  }
  if (r.bpp == 1) {
    std::string plte;
    for (QRgb c : r.palette) {
      plte += static_cast<char>(qRed(c));
      plte += static_cast<char>(qGreen(c));
      plte += static_cast<char>(qBlue(c));
    }
    Chunk(out, "PLTE", plte);
  }
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", std::string());
  return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace wkalv
