#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ContentLoader.h"
#include "platform/core/Core.h"

namespace {

using Clock = std::chrono::steady_clock;
using vx::Component;
using vx::Engine;
using vx::GameObject;

// Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on "x" + std::string.
std::string Name(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

double Nanoseconds(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// A scratch content directory; the engine reads no real content in these figures.
class BenchContent {
  public:
    explicit BenchContent(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("vantorix-corebench-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~BenchContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& rel, const std::string& text) const {
        const auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }
    vx::EngineConfig Config() const {
        vx::EngineConfig c;
        c.contentDir = dir_.string();
        return c;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace

namespace vx {

class BenchTicker : public Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
VX_REFLECT(BenchTicker) {}

// Moves itself a little every frame and reads where that put it in the world, as the peer's
// mover script (bench/peer/godot-movers/mover.gd) does.
class BenchMover : public Component {
  public:
    Vector3 velocity{0.5f, 0, 0.25f};
    Vector3 seen;  // the reads add up here, so none is optimised away
    void Update() override {
        Transform* t = transform();
        t->SetLocalPosition(t->localPosition() + velocity * Time::deltaTime());
        seen += t->position();
    }
};
VX_REFLECT(BenchMover) {}

// The same move made in world space: each write goes back through the parent's inverse.
class BenchWorldMover : public Component {
  public:
    Vector3 velocity{0.5f, 0, 0.25f};
    void Update() override {
        Transform* t = transform();
        t->SetPosition(t->position() + velocity * Time::deltaTime());
    }
};
VX_REFLECT(BenchWorldMover) {}

class BenchTimers : public Component {
  public:
    double wait = 0;
    int calls = 0, wakes = 0;
    void Call() { ++calls; }
    Routine Loop() {
        for (;;) {
            co_await WaitSeconds{wait};
            ++wakes;
        }
    }
};
VX_REFLECT(BenchTimers) {
    t.Method("Call", &BenchTimers::Call);
    t.Sequence("Loop", &BenchTimers::Loop);
}

class BenchLoaded : public Component {
  public:
    float speed = 0;
    int hits = 0;
    std::string label;
    Vector3 aim;
    Ref<GameObject> target;
};
VX_REFLECT(BenchLoaded) {
    t.Field("speed", &BenchLoaded::speed);
    t.Field("hits", &BenchLoaded::hits);
    t.Field("label", &BenchLoaded::label);
    t.Field("aim", &BenchLoaded::aim);
    t.Field("target", &BenchLoaded::target);
}

}  // namespace vx

namespace {

// The engine's whole frame over 10,000 objects with one trivial Update each, against a bare
// loop of virtual calls over the same components; the ratio is the engine's overhead.
void BM_Frame10kUpdatesVsBareLoop(benchmark::State& state) {
    BenchContent content("frame");
    Engine engine(content.Config());
    std::vector<Component*> comps;
    for (int i = 0; i < 10000; ++i)
        comps.push_back(engine.CreateObject(Name("T", i))->AddComponent<vx::BenchTicker>());
    engine.Step(2);
    double engineNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Step();
        auto t1 = Clock::now();
        for (Component* c : comps) c->Update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engineNs += Nanoseconds(t1 - t0);
        bareNs += Nanoseconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = engineNs / n / 1000;
    state.counters["bare_us"] = bareNs / n / 1000;
    state.counters["ratio"] = engineNs / bareNs;
}
BENCHMARK(BM_Frame10kUpdatesVsBareLoop)->Unit(benchmark::kMicrosecond);

// The peer's cost of a frame of the mover scene, in milliseconds: Godot 3.2.3 headless (Debian's
// godot3-server) on this machine, the fastest of ten runs of bench/peer/run-godot-movers, which
// measures it again where the peer is installed and hands the figures over in
// VX_PEER_FRAME_MS_<movers>.
double PeerFrameMs(int movers, bool& measured) {
    const std::string var = Name("VX_PEER_FRAME_MS_", movers);
    if (const char* v = std::getenv(var.c_str())) {
        char* end = nullptr;
        const double ms = std::strtod(v, &end);
        measured = end != v && *end == '\0' && ms > 0;
        if (measured) return ms;
    }
    measured = false;
    return movers == 10000 ? 3.15 : 0.27;
}

// The peer's mover scene: `movers` objects under one turned parent, each moved every frame by its
// component, which then reads its world position. A frame's cost is the engine's whole Step.
template <class Mover>
void MoverFrames(benchmark::State& state, bool againstPeer) {
    BenchContent content("movers");
    Engine engine(content.Config());
    const int movers = static_cast<int>(state.range(0));
    GameObject* parent = engine.CreateObject("Movers");
    parent->transform()->SetLocalPosition({10, 2, -5});
    parent->transform()->SetLocalEulerAngles({0, 30, 0});
    for (int i = 0; i < movers; ++i) {
        GameObject* g = engine.CreateObject(Name("M", i), parent);
        g->transform()->SetLocalPosition(
            {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        g->AddComponent<Mover>();
    }
    engine.Step(2);
    double ns = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Step();
        ns += Nanoseconds(Clock::now() - t0);
    }
    const double frameNs = ns / static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameNs / 1000;
    state.counters["ns_per_mover"] = frameNs / movers;
    if (!againstPeer) return;
    bool measured = false;
    const double peerMs = PeerFrameMs(movers, measured);
    state.counters["peer_us"] = peerMs * 1000;
    state.counters["x_peer"] = peerMs * 1e6 / frameNs;
    state.SetLabel(measured ? "peer measured now" : "peer figure recorded");
}

void BM_FrameMovers(benchmark::State& state) {
    MoverFrames<vx::BenchMover>(state, true);
}
BENCHMARK(BM_FrameMovers)->ArgName("movers")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWorldMovers(benchmark::State& state) {
    MoverFrames<vx::BenchWorldMover>(state, false);
}
BENCHMARK(BM_FrameWorldMovers)
    ->ArgName("movers")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// 10,000 scheduled calls and 10,000 timed sequences: a frame in which none is due against one
// in which all are. Pending work must cost nothing per frame.
void BM_Frame20kTimersNoneDueVsAllDue(benchmark::State& state) {
    BenchContent content("timers");
    auto fill = [](Engine& e, double wait) {
        for (int i = 0; i < 1000; ++i) {
            auto* t = e.CreateObject("Timers")->AddComponent<vx::BenchTimers>();
            t->wait = wait;
            for (int k = 0; k < 10; ++k) {
                t->InvokeRepeating("Call", static_cast<float>(wait), static_cast<float>(wait));
                t->StartCoroutine("Loop");
            }
        }
    };
    Engine idle(content.Config());
    fill(idle, 1e6);  // far in the future
    Engine busy(content.Config());
    fill(busy, 1e-4);  // due every frame
    idle.Step(2);
    busy.Step(2);
    double idleNs = 0, busyNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        idle.Step();
        auto t1 = Clock::now();
        busy.Step();
        auto t2 = Clock::now();
        idleNs += Nanoseconds(t1 - t0);
        busyNs += Nanoseconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["none_due_us"] = idleNs / n / 1000;
    state.counters["all_due_us"] = busyNs / n / 1000;
    state.counters["ratio_pct"] = 100 * idleNs / busyNs;
}
BENCHMARK(BM_Frame20kTimersNoneDueVsAllDue)->Unit(benchmark::kMicrosecond);

std::string ObjectJson(int i, const std::string& targetPath) {
    return R"({"name": "O)" + std::to_string(i) + R"(", "tag": "Enemy", "position": [)" +
           std::to_string(i % 50) + R"(, 0, )" + std::to_string(i / 50) +
           R"(], "rotation": [0, 45, 0], "components": [{"type": "BenchLoaded", "speed": 2.5, "hits": 3, "label": "enemy", "aim": [0, 1, 0], "target": ")" +
           targetPath + R"("}])";
}

// 1,000 roots of five objects each; every component refers to its root by path.
std::string SceneJson() {
    std::string s = R"({"objects": [)";
    for (int r = 0; r < 1000; ++r) {
        if (r) s += ",";
        const std::string root = "/O" + std::to_string(r * 5);
        s += ObjectJson(r * 5, root) + R"(, "children": [)";
        for (int c = 1; c < 5; ++c) {
            if (c > 1) s += ",";
            s += ObjectJson(r * 5 + c, root) + "}";
        }
        s += "]}";
    }
    return s + "]}";
}

// 50 objects: a root with 7 children of 6 leaves each, refs pointing into the tree.
std::string TemplateJson() {
    std::string s = ObjectJson(0, "/O0") + R"(, "children": [)";
    int n = 1;
    for (int c = 0; c < 7; ++c) {
        if (c) s += ",";
        const int mid = n++;
        s += ObjectJson(mid, "/O0") + R"(, "children": [)";
        for (int l = 0; l < 6; ++l) {
            if (l) s += ",";
            s += ObjectJson(n++, "/O0/O" + std::to_string(mid)) + "}";
        }
        s += "]}";
    }
    return s + "]}";
}

// Loading a 5,000-object scene against parsing its JSON alone.
void BM_LoadScene5kVsParse(benchmark::State& state) {
    BenchContent content("load");
    content.Write("scenes/big.json", SceneJson());
    content.Write("scenes/empty.json", R"({"objects": []})");
    Engine engine(content.Config());
    const std::string path = content.Path("scenes/big.json");
    double loadNs = 0, parseNs = 0;
    for (auto _ : state) {
        if (!engine.LoadSceneFile("scenes/empty.json", "empty")) {  // the old scene goes untimed
            state.SkipWithError("empty scene did not load");
            return;
        }
        auto t0 = Clock::now();
        const bool ok = engine.LoadSceneFile("scenes/big.json", "big");
        auto t1 = Clock::now();
        {
            auto doc = vx::ContentLoader::ParseFile(path, "scenes/big.json");
            benchmark::DoNotOptimize(doc);
        }  // freed inside the timing, as the loader frees its document
        auto t2 = Clock::now();
        if (!ok || engine.LiveObjects().size() != 5000) {
            state.SkipWithError("big scene did not load");
            return;
        }
        loadNs += Nanoseconds(t1 - t0);
        parseNs += Nanoseconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadNs / n / 1e6;
    state.counters["parse_ms"] = parseNs / n / 1e6;
    state.counters["ratio"] = loadNs / parseNs;
}
BENCHMARK(BM_LoadScene5kVsParse)->Unit(benchmark::kMillisecond);

// Instantiating a 50-object template 1,000 times against parsing its JSON 1,000 times.
void BM_Instantiate50x1000VsParse(benchmark::State& state) {
    BenchContent content("instantiate");
    content.Write("templates/squad.json", TemplateJson());
    Engine engine(content.Config());
    vx::Prefab prefab = engine.GetPrefab("templates/squad.json");
    if (!prefab) {
        state.SkipWithError(engine.log().Lines().back().c_str());
        return;
    }
    const std::string path = content.Path("templates/squad.json");
    std::vector<GameObject*> made;
    double instNs = 0, parseNs = 0;
    for (auto _ : state) {
        made.clear();
        auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) made.push_back(engine.Instantiate(prefab));
        auto t1 = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            auto doc = vx::ContentLoader::ParseFile(path, "templates/squad.json");
            benchmark::DoNotOptimize(doc);
        }
        auto t2 = Clock::now();
        instNs += Nanoseconds(t1 - t0);
        parseNs += Nanoseconds(t2 - t1);
        for (GameObject* g : made) engine.Destroy(g);  // untimed clean-up
        engine.Step();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["instantiate_ms"] = instNs / n / 1e6;
    state.counters["parse_ms"] = parseNs / n / 1e6;
    state.counters["ratio"] = instNs / parseNs;
}
BENCHMARK(BM_Instantiate50x1000VsParse)->Unit(benchmark::kMillisecond);

}  // namespace
