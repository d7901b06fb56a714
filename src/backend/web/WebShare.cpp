/*
 * Turns a board's record into a share link and a link back into a board, with the browser doing
 * the compression. Each request puts its callback in a waiting map under a new id, hands the bytes
 * to the script and returns; the script replies through VelnaShareAnswer, and Answer finds the
 * callback by that id and runs it. Offer goes record, deflate, fragment, link; Open and OpenFile
 * go fragment, code, packed bytes, inflate, board. A refusal travels the same way as an empty
 * optional.
 */
#include "backend/web/WebShare.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "backend/web/WebPage.h"
#include "editor/LevelShare.h"
#include "editor/ShareCode.h"
#include "services/LocalizationReader.h"

namespace {
// Holds a callback from its request until its answer, under the request's id.
std::map<int, WebShare::Done>& Waiting() {
    static std::map<int, WebShare::Done> waiting;
    return waiting;
}

// Runs the bytes through a (de)compression stream of the browser; the answer comes back through
// VelnaShareAnswer with a malloc'ed copy, or a size of -1 for a refusal. `cap` < 0: no cap.
EM_JS(void, VelnaShareStream, (int id, int inflate, const char* bytes, int size, int cap), {
    var answer = function(out) {
        // Size -1 marks a refusal, so a size of 0 still means a valid empty result.
        if (!out) { _VelnaShareAnswer(id, 0, -1); return; }
        // Asks for at least one byte, since malloc(0) may return null.
        var at = _malloc(out.length || 1);
        HEAPU8.set(out, at);
        _VelnaShareAnswer(id, at, out.length);
    };
    try {
        // slice copies the bytes out of the heap before the stream starts, as the caller's string
        // may be gone by the time they are read.
        var input = new Blob([HEAPU8.slice(bytes, bytes + size)]).stream();
        var format = "deflate";
        var stream = inflate ? new DecompressionStream(format) : new CompressionStream(format);
        var reader = input.pipeThrough(stream).getReader();
        var chunks = [];
        var total = 0;
        var refuse = function() { answer(null); };
        var next = function(step) {
            if (step.done) {
                var out = new Uint8Array(total);
                var at = 0;
                chunks.forEach(function(chunk) { out.set(chunk, at); at += chunk.length; });
                answer(out);
                return;
            }
            total += step.value.length;
            // Checked before the chunk is kept: with a cap of 100, chunks of 60 and 50 are refused
            // at 110, while exactly 100 passes.
            if (cap >= 0 && total > cap) {
                reader.cancel().catch(function() {});
                refuse();
                return;
            }
            chunks.push(step.value);
            reader.read().then(next, refuse);
        };
        reader.read().then(next, refuse);
    } catch (e) {
        // A constructor the browser lacks throws here, so a refusal can arrive before
        // VelnaShareStream returns.
        answer(null);
    }
});

EM_JS(int, VelnaCanInflate, (), { return typeof DecompressionStream === "function" ? 1 : 0; });

void Stream(bool inflate, const std::string& bytes, int cap, WebShare::Done done) {
    static int last = 0;
    const int id = ++last;
    // Stored before the script starts, because the answer may come during the call below.
    Waiting()[id] = std::move(done);
    VelnaShareStream(id, inflate ? 1 : 0, bytes.data(), static_cast<int>(bytes.size()), cap);
}

// The code after the mark of a fragment that carries a level.
std::optional<std::string> CodeOf(const std::string& fragment) {
    const std::string mark = ShareCode::kLinkMark;
    if (!fragment.starts_with(mark)) {
        return std::nullopt;
    }
    return fragment.substr(mark.size());
}

// Reads a link's code to its board or problem.
void Read(const std::string& code, std::function<void(LevelShare::Arrival)> done) {
    LevelShare::Arrival arrival;
    auto packed = ShareCode::Packed(code, &arrival.problem);
    if (packed && !VelnaCanInflate()) {
        arrival.problem = ShareCode::kCannotInflate;
        packed.reset();
    }
    if (!packed) {
        // Without usable packed bytes `done` runs at once, before Read returns; otherwise it runs
        // when the stream answers.
        done(std::move(arrival));
        return;
    }
    WebShare::Inflate(*packed, [done = std::move(done)](std::optional<std::string> record) {
        LevelShare::Arrival arrival;
        arrival.board = ShareCode::BoardOf(record, &arrival.problem);
        done(std::move(arrival));
    });
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void VelnaShareAnswer(int id, char* bytes, int size) {
    // Frees the script's copy on return; the string below has its own bytes.
    const std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    std::optional<std::string> answer;
    if (size >= 0) {
        answer.emplace(bytes, static_cast<size_t>(size));
    }
    WebShare::Answer(id, std::move(answer));
}

void WebShare::Deflate(const std::string& record, Done done) {
    Stream(false, record, -1, std::move(done));
}

void WebShare::Inflate(const std::string& packed, Done done) {
    Stream(true, packed, static_cast<int>(ShareCode::kRecordSize), std::move(done));
}

void WebShare::Answer(int id, std::optional<std::string> bytes) {
    const auto it = Waiting().find(id);
    if (it == Waiting().end()) {
        return;
    }
    // Taken out of the map before it runs, so the callback may start new requests and a second
    // answer to this id finds nothing.
    const Done done = std::move(it->second);
    Waiting().erase(it);
    done(std::move(bytes));
}

void WebShare::Offer(const std::string& record) {
    Deflate(record, [](std::optional<std::string> packed) {
        if (!packed) {
            WebPage::ShowNote("shareFailed");
            return;
        }
        const std::string fragment = ShareCode::Fragment(*packed);
        WebPage::OfferLink(ShareCode::kLinkMark + fragment, ShareCode::Link(WebPage::Address(), fragment));
    });
}

bool WebShare::Open(Engine& engine, const std::string& fragment) {
    const auto code = CodeOf(fragment);
    if (code) {
        // The engine is held by reference and must outlive the answer.
        Read(*code, [&engine](LevelShare::Arrival arrival) {
            arrival.dataFolder = WebPage::kDataDir;
            LevelShare::Arrive(engine, std::move(arrival));
        });
    }
    // True means only that a level's mark was there; a damaged code still gives true and reports
    // its problem through the callback.
    return code.has_value();
}

bool WebShare::OpenFile(const std::string& fragment, std::function<void(bool, std::string)> done) {
    const auto code = CodeOf(fragment);
    if (code) {
        Read(*code, [done = std::move(done)](const LevelShare::Arrival& arrival) {
            if (arrival.board) {
                done(true, arrival.board->FileText());
            } else {
                done(false, LocalizationReader::Translate(arrival.problem.key, arrival.problem.english));
            }
        });
    }
    return code.has_value();
}
