// Filling, sorting and emptying a track list of 100,000 rows: the list view beside a bare
// QTreeView over a plain QStandardItemModel, both shown (offscreen) and laid out.
#include "platform/ui/ListItemCollection.h"
#include "platform/ui/ListViewControl.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Row counts past a hundred thousand are what make measuring every text, or any per-row cost, show
// up in the timings.
constexpr int kRows = 100000;
constexpr int kColumns = 13;
// The artist column repeats across rows, so sorting on it meets many equal keys.
constexpr int kSortColumn = 1; // Artist

// The texts of row n: the thirteen track-list columns with the variety of a real collection.
std::array<QString, kColumns> rowTexts(int n)
{
    // Multiplying by a prime and taking a remainder scatters the artists: at most 4001 differ, so
    // about 25 rows share each one, and n = 1 gives "Artist 3918".
    const QString artist = u"Artist "_s + QString::number((n * 7919) % 4001);
    const QString album = u"Album "_s + QString::number((n * 104729) % 9973);
    const QString title = u"Title "_s + QString::number((n * 15485863) % 99991);
    return {title,
            artist,
            album,
            QString::number(1960 + n % 60),
            u"Genre "_s + QString::number(n % 148),
            n % 5 == 0 ? u"comment"_s : QString(),
            u"/music/"_s + artist + u'/' + album + u'/' + title + u".mp3"_s,
            u"0"_s + QString::number(n % 9) + u":"_s + QString::number(10 + n % 50),
            u"128"_s,
            u"44100"_s,
            QString::number(n).rightJustified(6, u'0'),
            QString::number(n),
            u"0"_s};
}

// Handles the events that the model changes have posted, so the views' reaction to them falls
// inside the timed region.
void settle() { QCoreApplication::processEvents(); }

std::unique_ptr<platform::ListViewControl> makeListView()
{
    // The list gets thirteen keyed columns and is shown at a fixed size, so fills and sorts pay
    // for laying out the visible rows.
    auto list = std::make_unique<platform::ListViewControl>();
    for (int column = 0; column < kColumns; ++column)
        list->ColumnHeaders().Add(u"c"_s + QString::number(column), u"Column "_s + QString::number(column), 1200);
    list->resize(1000, 600);
    list->show();
    return list;
}

void fillListView(platform::ListViewControl& list)
{
    platform::ListItemCollection& rows = list.ListItems();
    for (int n = 1; n <= kRows; ++n) {
        const std::array<QString, kColumns> texts = rowTexts(n);
        // Keys "Track1", "Track2" and so on are unique. The title is the row text, the tag repeats
        // the path, and sub items 1 to 12 take the remaining texts, so each row stores the same
        // fourteen strings as a row of the bare model.
        platform::ListItem* row = rows.Add(0, u"Track"_s + QString::number(n), texts[0]);
        row->setTag(texts[6]);
        for (int subItem = 1; subItem < kColumns; ++subItem)
            row->setSubItems(subItem, texts[static_cast<std::size_t>(subItem)]);
    }
    settle();
}

std::unique_ptr<QTreeView> makeBareView(QStandardItemModel*& model)
{
    auto view = std::make_unique<QTreeView>();
    // The model is a child of the view, so resetting the view also deletes the model that the
    // caller's pointer names.
    model = new QStandardItemModel(0, kColumns, view.get());
    view->setModel(model);
    view->resize(1000, 600);
    view->show();
    return view;
}

void fillBareView(QStandardItemModel& model)
{
    for (int n = 1; n <= kRows; ++n) {
        const std::array<QString, kColumns> texts = rowTexts(n);
        QList<QStandardItem*> items;
        items.reserve(kColumns);
        for (const QString& text : texts)
            items.append(new QStandardItem(text));
        // The path is stored under UserRole, to match the tag the list view's rows carry.
        items.front()->setData(texts[6], Qt::UserRole);
        model.appendRow(items);
    }
    settle();
}

void BM_ListView_Fill(benchmark::State& state)
{
    // Making and destroying the view are paused, so only the fill and one settle are timed.
    for (auto _ : state) {
        state.PauseTiming();
        auto list = makeListView();
        settle();
        state.ResumeTiming();
        fillListView(*list);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

void BM_BareTreeView_Fill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QStandardItemModel* model = nullptr;
        auto view = makeBareView(model);
        settle();
        state.ResumeTiming();
        fillBareView(*model);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

void BM_ListView_Sort(benchmark::State& state)
{
    // Filled once, outside the loop; every pass sorts the same 100,000 rows.
    auto list = makeListView();
    fillListView(*list);
    // The order toggles 0, 1, 0, 1, matching the bare view's switch between ascending and
    // descending, so no pass meets rows already in the order it asks for.
    std::int16_t order = 0;
    list->setSortKey(kSortColumn);
    for (auto _ : state) {
        list->setSortOrder(order);
        list->setSorted(true);
        settle();
        order = static_cast<std::int16_t>(1 - order);
    }
}

void BM_BareTreeView_Sort(benchmark::State& state)
{
    QStandardItemModel* model = nullptr;
    auto view = makeBareView(model);
    fillBareView(*model);
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        model->sort(kSortColumn, order);
        settle();
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}

// Emptying one row at a time from the last, as the lists are cleared before every fill.
void BM_ListView_RemoveFromLast(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = makeListView();
        fillListView(*list);
        state.ResumeTiming();
        // List items are numbered from 1, so the loop runs from Count down to 1. Removing from the
        // end leaves no later row to shift.
        for (int row = list->ListItems().Count(); row >= 1; --row)
            list->ListItems().Remove(row);
        settle();
    }
}

void BM_BareTreeView_RemoveFromLast(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QStandardItemModel* model = nullptr;
        auto view = makeBareView(model);
        fillBareView(*model);
        state.ResumeTiming();
        // The model's rows are numbered from 0, hence rowCount - 1 down to 0.
        for (int row = model->rowCount() - 1; row >= 0; --row)
            model->removeRow(row);
        settle();
    }
}

// Sizing the eleven shown columns to their texts, as every track list does after a fill.
void BM_ListView_AutoSizeColumns(benchmark::State& state)
{
    auto list = makeListView();
    fillListView(*list);
    for (auto _ : state) {
        // Only columns 0 to 10 are sized; columns 11 and 12 keep their width. Each pass sizes all
        // eleven, then settles.
        for (int column = 0; column < 11; ++column)
            list->autoSizeColumn(column, true);
        settle();
    }
}

// Each pass works on 100,000 rows, so iteration counts are fixed and small. The sorts run four
// times, so each order is timed twice.
BENCHMARK(BM_ListView_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareTreeView_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListView_Sort)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BareTreeView_Sort)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ListView_RemoveFromLast)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareTreeView_RemoveFromLast)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListView_AutoSizeColumns)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless the caller chose a platform. The variable must be set before
    // QApplication is constructed, because construction reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication takes the options it knows out of argc and argv first; the benchmark library
    // then parses the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
