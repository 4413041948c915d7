/*
 * Reads Ogg Vorbis files through vorbisfile, either for their length alone or as samples averaged
 * to one channel. Both entry points open the file through a local OpenOgg, whose constructor
 * checks the stream before its rate and frame count are used. Decoding then pulls blocks until the
 * stream ends. Failures become exceptions that carry the path and a readable reason.
 */
#include "internal/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <stdexcept>

namespace engine {

namespace {

// An open Ogg Vorbis file, closed on every way out.
class OpenOgg {
public:
    explicit OpenOgg(const std::filesystem::path& file) : path_(file) {
        if (int status = ov_fopen(file.c_str(), &vorbis_); status != 0) {
            throw std::runtime_error(file.string() + ": not a readable Ogg Vorbis file (" + reason(status) +
                                     ")");
        }
        open_ = true;
        info_ = ov_info(&vorbis_, -1);
        // Asking with -1 totals the whole file. The result is negative when the length cannot be
        // known, as in a stream that cannot seek, which the check below turns into an error.
        frames_ = ov_pcm_total(&vorbis_, -1);
        if (!info_ || info_->channels < 1 || frames_ < 0) {
            throw std::runtime_error(file.string() + ": an Ogg Vorbis file without a length or channels");
        }
    }
    ~OpenOgg() {
        if (open_) {
            ov_clear(&vorbis_);
        }
    }
    OpenOgg(const OpenOgg&) = delete;
    OpenOgg& operator=(const OpenOgg&) = delete;

    int sampleRate() const { return static_cast<int>(info_->rate); }
    double seconds() const { return static_cast<double>(frames_) / info_->rate; }

    // Reads on from the decoder's current position to the end, so a second call on the same object
    // would find nothing left.
    std::vector<float> monoSamples() {
        std::vector<float> out;
        out.reserve(static_cast<std::size_t>(frames_));
        const int channels = info_->channels;
        int section = 0;
        for (;;) {
            float** planes = nullptr;
            // Returns at most 4096 frames, often fewer. The planes hold one array per channel and
            // belong to the decoder, so they are used up before the next read.
            long read = ov_read_float(&vorbis_, &planes, 4096, &section);
            if (read == 0) {
                break;
            }
            // Any negative status ends the decode, even a gap that vorbisfile could read past, so
            // a clip is never returned with a piece missing there.
            if (read < 0) {
                throw std::runtime_error(path_.string() + ": damaged Ogg Vorbis data (" +
                                         reason(static_cast<int>(read)) + ")");
            }
            for (long i = 0; i < read; ++i) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    sum += planes[c][i];
                }
                // The average, unlike the sum, cannot get louder than the loudest channel: 0.6 and
                // 0.2 give 0.4.
                out.push_back(sum / static_cast<float>(channels));
            }
        }
        return out;
    }

private:
    // Serves both opening and reading, whose error codes share one set of numbers; a code not
    // listed is shown as its number.
    static std::string reason(int status) {
        switch (status) {
        case OV_EREAD:
            return "it cannot be read";
        case OV_ENOTVORBIS:
            return "no Vorbis data in it";
        case OV_EVERSION:
            return "a Vorbis version this build does not know";
        case OV_EBADHEADER:
            return "a broken Vorbis header";
        case OV_EFAULT:
            return "the decoder failed";
        case OV_HOLE:
            return "a gap in the data";
        default:
            return "error " + std::to_string(status);
        }
    }

    std::filesystem::path path_;
    OggVorbis_File vorbis_{};
    bool open_ = false;
    vorbis_info* info_ = nullptr;
    ogg_int64_t frames_ = 0;
};

} // namespace

double OggFile::length(const std::filesystem::path& file) {
    return OpenOgg(file).seconds();
}

AudioClip OggFile::decode(std::string name, const std::filesystem::path& file) {
    OpenOgg ogg(file);
    return AudioClip(std::move(name), ogg.sampleRate(), ogg.monoSamples());
}

} // namespace engine
