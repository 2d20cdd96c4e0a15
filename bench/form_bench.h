#pragma once
// The two in-process measurements every program shares: creating and first rendering a form, and
// the handling of a pupil's clicks on a shown form. Both run under the offscreen platform with the
// fakes of the test suite in place of the world outside.
#include "fakes.h"

#include <QApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Runs a form's load where it has one, as main.cpp does before showing it.
template <typename FormT> void loadIfAny(FormT& form) {
    if constexpr (requires { form.load(); }) form.load();
}

// Construct + load + grab(): a new form drawn for the first time. The pixmap cache is emptied
// before each iteration, so every picture is decoded again as at start-up; destroying the form is not
// timed. `make` builds the form from the fakes (with whatever it needs kept alive beside it).
template <typename FormT> using Make = std::function<std::shared_ptr<FormT>(fakes::Services&)>;

template <typename FormT> void createAndRender(benchmark::State& state, const Make<FormT>& make) {
    for (auto _ : state) {
        state.PauseTiming();
        QPixmapCache::clear();
        auto services = std::make_unique<fakes::Services>();
        state.ResumeTiming();

        std::shared_ptr<FormT> form = make(*services);
        loadIfAny(*form);
        QPixmap frame = form->grab();
        benchmark::DoNotOptimize(frame);

        state.PauseTiming();
        const bool drawn = !frame.isNull() && frame.size() == form->size() && !form->size().isEmpty();
        form.reset();
        services.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the form was not drawn at its size");
            break;
        }
    }
}

// One click of a pupil's session: the control to click (looked up before the clock starts) and
// what the screen must show afterwards, so that a click that changed nothing is not timed as one.
template <typename FormT> struct Click {
    std::string name;
    std::function<QWidget*(FormT&)> target;
    std::function<bool(FormT&)> shown;
};

template <typename FormT> struct Session {
    // Creates, loads and shows the form on these fakes.
    std::function<std::unique_ptr<FormT>(fakes::Services&)> open;
    std::vector<Click<FormT>> clicks;
    // Where a choice is final, each round starts on a new form (not timed).
    bool newFormEachRound = false;
};

// Shows the form and waits until it has the keyboard, as a pupil finds it.
template <typename FormT> bool openShown(FormT& form) {
    form.showForm();
    const bool active = QTest::qWaitForWindowActive(&form);
    QCoreApplication::processEvents();
    return active;
}

// Iteration time: the mouse press and release sent to the control until its handler has updated
// the controls (manual time). Counters: the mean of the slowest click of the session, and the mean
// time of the repaint that follows a click, when the event loop next runs.
template <typename FormT> void clicks(benchmark::State& state, const Session<FormT>& session) {
    using Clock = std::chrono::steady_clock;
    const std::size_t n = session.clicks.size();
    std::unique_ptr<fakes::Services> services;
    std::unique_ptr<FormT> form;
    std::vector<double> total(n, 0.0);
    std::vector<std::int64_t> count(n, 0);
    double repaint = 0.0;
    std::size_t step = 0;

    for (auto _ : state) {
        if (step == 0 && (!form || session.newFormEachRound)) {
            form.reset();
            services = std::make_unique<fakes::Services>();
            form = session.open(*services);
            if (!openShown(*form)) {
                state.SkipWithError("the form did not become active");
                break;
            }
        }
        const Click<FormT>& click = session.clicks[step];
        QWidget* target = click.target(*form);
        if (!target || !target->isVisible()) {
            state.SkipWithError(("no visible control for " + click.name).c_str());
            break;
        }

        const auto start = Clock::now();
        QTest::mouseClick(target, Qt::LeftButton);
        const auto handled = Clock::now();
        QCoreApplication::processEvents();
        const auto painted = Clock::now();

        const double seconds = std::chrono::duration<double>(handled - start).count();
        state.SetIterationTime(seconds);
        total[step] += seconds;
        ++count[step];
        repaint += std::chrono::duration<double>(painted - handled).count();

        if (!click.shown(*form)) {
            state.SkipWithError(("the screen did not show the click on " + click.name).c_str());
            break;
        }
        step = (step + 1) % n;
    }

    double slowest = 0.0;
    std::string slowestName;
    for (std::size_t i = 0; i < n; ++i) {
        if (count[i] == 0) continue;
        const double mean = total[i] / double(count[i]);
        if (mean > slowest) {
            slowest = mean;
            slowestName = session.clicks[i].name;
        }
    }
    if (state.iterations() > 0) {
        state.counters["slowest_us"] = slowest * 1e6;
        state.counters["repaint_us"] = repaint * 1e6 / double(state.iterations());
        state.SetLabel("slowest: " + slowestName);
    }
    form.reset();
}

} // namespace bench

namespace bench {

template <typename FormT>
void registerCreateAndRender(const std::string& name, Make<FormT> make) {
    benchmark::RegisterBenchmark(("create_render/" + name).c_str(),
                                 [make](benchmark::State& state) { createAndRender<FormT>(state, make); })
        ->Unit(benchmark::kMillisecond);
}

// `rounds` whole sessions make up one measurement.
template <typename FormT> void registerClicks(const std::string& name, Session<FormT> session, int rounds) {
    const auto iterations = benchmark::IterationCount(rounds) * benchmark::IterationCount(session.clicks.size());
    benchmark::RegisterBenchmark(("click/" + name).c_str(),
                                 [session](benchmark::State& state) { clicks<FormT>(state, session); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(iterations);
}

template <typename T> T* child(QWidget& form, const QString& name) { return form.findChild<T*>(name); }

} // namespace bench
