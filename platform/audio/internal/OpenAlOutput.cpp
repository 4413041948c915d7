/*
 * Plays voices on a pool of OpenAL sources made when the device is opened. Starting a voice finds
 * or uploads the clip's buffer, claims a channel, then applies the settings, which is also what
 * sets the source playing. Later changes and stops look the channel up by voice id and do nothing
 * if the voice has lost it. A channel stays claimed until it is released, even when its clip has
 * run out. The device and context must outlive the sources and buffers.
 */
#include "internal/OpenAlOutput.h"

#include "platform/engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

// The header stores source and buffer names as plain unsigned so that it need not include the
// OpenAL headers.
static_assert(std::is_same_v<ALuint, unsigned>, "OpenAlOutput keeps OpenAL names as unsigned");

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // The order matters: a context should not be current when destroyed, and a device cannot be
    // closed while it still has contexts. The null checks let a half-finished open() clean up.
    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }
};

namespace {

std::vector<ALshort> pcm16(const AudioClip& clip) {
    std::vector<ALshort> out;
    out.reserve(clip.sampleCount());
    for (float s : clip.samples()) {
        // Clamped before scaling, since a mix can pass full scale and would not fit 16 bits: 1.5
        // becomes 32767, and -1 becomes -32767.
        out.push_back(static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

std::string quoted(const std::string& device) {
    return device.empty() ? "the default audio device" : "the audio device \"" + device + "\"";
}

} // namespace

// The handles own the device and context from the start, so each early return closes whatever had
// been opened.
std::unique_ptr<OpenAlOutput> OpenAlOutput::open(const std::string& device, Log& log, std::string& whyNot) {
    auto handles = std::make_unique<Device>();
    handles->device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!handles->device) {
        whyNot = quoted(device) + " could not be opened (no sound hardware or sound server?)";
        return nullptr;
    }
    handles->context = alcCreateContext(handles->device, nullptr);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        whyNot = quoted(device) + " refused a playback context";
        return nullptr;
    }
    std::vector<Channel> channels;
    for (int i = 0; i < kMaxChannels; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may offer fewer sources than asked for. The loop keeps those it got, and one is
        // enough to go on.
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        // Every voice is heard as if at the listener: no distance, no direction.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        channels.push_back(Channel{source});
    }
    if (channels.empty()) {
        whyNot = quoted(device) + " offers no sources to play on";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(std::move(handles), std::move(channels), log));
    const ALCchar* name = alcGetString(output->device_->device, ALC_DEVICE_SPECIFIER);
    output->deviceName_ = name ? name : "unnamed device";
    return output;
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device, std::vector<Channel> channels, Log& log)
    : device_(std::move(device)), channels_(std::move(channels)), log_(log) {}

// Sources go first, because OpenAL refuses to delete a buffer that is still attached to one. The
// device_ member is destroyed only after this body, so the context is still there for these calls.
OpenAlOutput::~OpenAlOutput() {
    for (Channel& channel : channels_) {
        alSourceStop(channel.source);
        alSourcei(channel.source, AL_BUFFER, 0);
        alDeleteSources(1, &channel.source);
    }
    for (auto& entry : buffers_) {
        alDeleteBuffers(1, &entry.second.name);
    }
}

void OpenAlOutput::check(const char* doing) {
    // Reading the error also clears it, so this runs even after the one warning has been logged
    // and old errors do not linger.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR && !errorLogged_) {
        errorLogged_ = true;
        const ALchar* text = alGetString(error);
        log_.warning(std::string("The sound device reported \"") + (text ? text : "an error") + "\" while " +
                     doing + "; further device errors are not logged");
    }
}

// Searching for voice 0 finds a free channel, which is how channelForNewVoice() uses it.
OpenAlOutput::Channel* OpenAlOutput::channelOf(VoiceId voice) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [voice](const Channel& c) { return c.voice == voice; });
    return it == channels_.end() ? nullptr : &*it;
}

OpenAlOutput::Channel& OpenAlOutput::channelForNewVoice() {
    if (Channel* free = channelOf(0)) {
        return *free;
    }
    // Orders channels by how readily they are given up. With a loop started 1st and one-shots
    // started 5th and 9th, the 5th is taken although the loop is older.
    auto older = [](const Channel& a, const Channel& b) {
        if (a.loops != b.loops) {
            return !a.loops; // a voice that ends anyway gives way before a loop
        }
        return a.startedAt < b.startedAt;
    };
    Channel& taken = *std::min_element(channels_.begin(), channels_.end(), older);
    release(taken);
    return taken;
}

// Buffers are keyed by the clip object's address, so voices playing the same object share one
// upload.
unsigned OpenAlOutput::bufferFor(const ClipRef& clip) {
    const AudioClip* samples = &*clip; // made here the first time it is played
    if (auto it = buffers_.find(samples); it != buffers_.end()) {
        return it->second.name;
    }
    ALuint name = 0;
    alGenBuffers(1, &name);
    std::vector<ALshort> pcm = pcm16(*samples);
    // OpenAL wants the size in bytes and copies the data during the call, so the temporary samples
    // can go afterwards.
    alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 samples->sampleRate());
    check("loading a clip");
    buffers_.emplace(samples, Buffer{clip, name});
    return name;
}

void OpenAlOutput::start(VoiceId voice, const ClipRef& clip, const VoiceSettings& settings, double offset) {
    // An empty clip claims no channel, so it cannot push out another voice, and the fmod below
    // never divides by a zero length.
    if (!clip || clip->sampleCount() == 0) {
        return;
    }
    const unsigned buffer = bufferFor(clip);
    Channel& channel = channelForNewVoice();
    channel.voice = voice;
    channel.startedAt = ++starts_;
    channel.held = true; // apply() starts it unless its pitch holds it
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Folds the offset into the clip: 7.5 s into a 2 s loop starts at 1.5 s.
    alSourcef(channel.source, AL_SEC_OFFSET, static_cast<ALfloat>(std::fmod(offset, clip->length())));
    apply(channel, settings);
    check("starting a sound");
}

// Pitch 0 means paused, because OpenAL accepts only pitches above zero. Play is called only when
// leaving the held state: on a source already playing it would restart the clip, and on one that
// has run out it would sound again. A new voice with pitch 0 is already marked held, so it waits
// unplayed.
void OpenAlOutput::apply(Channel& channel, const VoiceSettings& settings) {
    channel.loops = settings.loop;
    alSourcef(channel.source, AL_GAIN, settings.gain);
    alSourcei(channel.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.pitch > 0.0f) {
        alSourcef(channel.source, AL_PITCH, settings.pitch);
        if (channel.held) {
            channel.held = false;
            alSourcePlay(channel.source);
        }
    } else if (!channel.held) {
        channel.held = true;
        alSourcePause(channel.source);
    }
}

void OpenAlOutput::change(VoiceId voice, const VoiceSettings& settings) {
    if (Channel* channel = channelOf(voice)) {
        apply(*channel, settings);
        check("changing a sound");
    }
}

// Stopping comes before detaching, since OpenAL does not allow the buffer of a playing or paused
// source to be changed. Voice 0 then marks the channel free.
void OpenAlOutput::release(Channel& channel) {
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.voice = 0;
    channel.held = false;
}

void OpenAlOutput::stop(VoiceId voice) {
    if (Channel* channel = channelOf(voice)) {
        release(*channel);
        check("stopping a sound");
    }
}

void OpenAlOutput::setHeard(bool heard) {
    // The listener's gain scales the whole mix, so voices keep their own gains and go on advancing
    // while unheard.
    alListenerf(AL_GAIN, heard ? 1.0f : 0.0f);
    check("switching the listener");
}

int OpenAlOutput::soundingVoices() const {
    int sounding = 0;
    for (const Channel& channel : channels_) {
        ALint state = AL_STOPPED;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        // A voice id alone is not enough: a clip that has run out keeps its channel but reports
        // AL_STOPPED.
        sounding += channel.voice != 0 && state == AL_PLAYING ? 1 : 0;
    }
    return sounding;
}

} // namespace engine
