"""Draws the balance page from orvik-sim --battles output.

    balance_page.py OUTPUT.png LINES.jsonl [LINES.jsonl ...]

Each LINES file is one simulator run (one JSON line per battle, then the
summary line); runs at different autopilot skills are compared side by side.
scripts/balance runs the simulator and calls this.
"""

import json
import math
import sys
from collections import Counter

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

RESULTS = ["Win", "Survive", "Fail"]
RESULT_COLOURS = {"Win": "#3c9d4e", "Survive": "#e0a526", "Fail": "#c8453c"}
ENDINGS = ["PlayerEliminated", "LastManStanding", "Timeout"]
ENDING_LABELS = {"PlayerEliminated": "player\neliminated", "LastManStanding": "last one\nstanding",
                 "Timeout": "countdown\nran out"}
SKILL_COLOURS = ["#3d6fb6", "#c0504d", "#4a8f8c", "#8064a2", "#d98c1f", "#5b5b5b"]
# The price of a card on the upgrade board (gold).
CARD_PRICE = 40
# Start levels with fewer battles than this are merged with their neighbours.
MIN_BATTLES_PER_GROUP = 10
AIM_SECONDS = (45, 120)


def read_run(path):
    with open(path) as source:
        records = [json.loads(text) for text in source if text.strip()]
    battles = [record for record in records if "battle" in record]
    summary = next((record for record in records if "battles" in record), {})
    if not battles:
        sys.exit("balance: the simulator printed no battle ({})".format(path))
    return {"skill": summary.get("skill", "?"), "seed": summary.get("seed", "?"), "battles": battles}


def wilson(successes, total, z=1.96):
    """The 95 % interval of a share, as (low, high) in percent."""
    if total == 0:
        return 0.0, 0.0
    share = successes / total
    centre = (share + z * z / (2 * total)) / (1 + z * z / total)
    half = z * math.sqrt(share * (1 - share) / total + z * z / (4 * total * total)) / (1 + z * z / total)
    return 100.0 * max(0.0, centre - half), 100.0 * min(1.0, centre + half)


def level_groups(levels_counts):
    """Adjacent start levels merged until each group holds enough battles."""
    groups, current, count = [], [], 0
    for level, n in levels_counts:
        current.append(level)
        count += n
        if count >= MIN_BATTLES_PER_GROUP:
            groups.append(current)
            current, count = [], 0
    if current:
        if groups:
            groups[-1].extend(current)
        else:
            groups.append(current)
    return groups


def group_label(group):
    return str(group[0]) if len(group) == 1 else "{}-{}".format(group[0], group[-1])


def stranded(record):
    """Gold left on the menu after every card it pays for was bought: nothing left to buy."""
    return record["goldAfter"] >= CARD_PRICE


def eliminated_leading(record):
    return record["ending"] == "PlayerEliminated" and record["rank"] == 1


def main():
    output, paths = sys.argv[1], sys.argv[2:]
    runs = [read_run(path) for path in paths]
    for index, run in enumerate(runs):
        run["colour"] = SKILL_COLOURS[index % len(SKILL_COLOURS)]
        run["label"] = "skill {}".format(run["skill"])
    everything = [record for run in runs for record in run["battles"]]
    labels = [run["label"] for run in runs]
    positions = list(range(len(runs)))

    figure, axes = plt.subplots(4, 2, figsize=(13, 18))
    figure.suptitle("Orvik Arena balance: {} battles per skill, seed {}, autopilot {}".format(
        len(runs[0]["battles"]), runs[0]["seed"], ", ".join(labels)), fontsize=15, fontweight="bold")

    # Results by skill, with the 95 % interval of the win share.
    ax = axes[0][0]
    bottoms = [0.0] * len(runs)
    for result in RESULTS:
        shares = [100.0 * sum(r["result"] == result for r in run["battles"]) / len(run["battles"]) for run in runs]
        ax.bar(positions, shares, bottom=bottoms, color=RESULT_COLOURS[result], label=result, width=0.6)
        bottoms = [b + s for b, s in zip(bottoms, shares)]
    for position, run in zip(positions, runs):
        wins = sum(r["result"] == "Win" for r in run["battles"])
        low, high = wilson(wins, len(run["battles"]))
        share = 100.0 * wins / len(run["battles"])
        ax.errorbar(position, share, yerr=[[share - low], [high - share]], color="black", capsize=6)
        ax.text(position, 101, "win {:.0f} % (n={})".format(share, len(run["battles"])), ha="center", va="bottom",
                fontsize=8)
    ax.set_title("Results by skill (bar: win share, 95 % interval)")
    ax.set_xticks(positions)
    ax.set_xticklabels(labels)
    ax.set_xlabel("autopilot skill")
    ax.set_ylabel("share of the battles (%)")
    ax.set_ylim(0, 112)
    ax.legend(loc="lower left", fontsize=9)

    # Battle durations by skill, with the aimed-for range shaded.
    ax = axes[0][1]
    ax.axhspan(*AIM_SECONDS, color="#dfe9f5", label="aim: {}-{} s".format(*AIM_SECONDS))
    durations = [[r["durationSeconds"] for r in run["battles"]] for run in runs]
    boxes = ax.boxplot(durations, positions=positions, widths=0.5, patch_artist=True)
    for box, run in zip(boxes["boxes"], runs):
        box.set_facecolor(run["colour"])
        box.set_alpha(0.75)
    for position, values in zip(positions, durations):
        inside = sum(AIM_SECONDS[0] <= d <= AIM_SECONDS[1] for d in values)
        ax.text(position, max(max(v) for v in durations) * 1.04, "{:.0f} % in aim".format(100.0 * inside / len(values)),
                ha="center", fontsize=8)
    ax.set_title("Battle duration by skill (first press to the end)")
    ax.set_xticks(positions)
    ax.set_xticklabels(labels)
    ax.set_xlabel("autopilot skill")
    ax.set_ylabel("battle duration (s)")
    ax.legend(loc="lower right", fontsize=9)

    # Win share per start level, levels with few battles merged (the same
    # groups for every skill, from all their battles together).
    ax = axes[1][0]
    groups = level_groups(sorted(Counter(r["startLevel"] for r in everything).items()))
    for offset, run in enumerate(runs):
        xs, shares, lows, highs = [], [], [], []
        for number, group in enumerate(groups):
            inside = [r for r in run["battles"] if r["startLevel"] in group]
            if not inside:
                continue
            wins = sum(r["result"] == "Win" for r in inside)
            share = 100.0 * wins / len(inside)
            low, high = wilson(wins, len(inside))
            xs.append(number + (offset - (len(runs) - 1) / 2) * 0.12)
            shares.append(share)
            lows.append(share - low)
            highs.append(high - share)
        ax.errorbar(xs, shares, yerr=[lows, highs], fmt="o-", color=run["colour"], capsize=4, label=run["label"])
    ax.set_xticks(range(len(groups)))
    ax.set_xticklabels(["{}\nn={}".format(group_label(group), "/".join(
        str(sum(r["startLevel"] in group for r in run["battles"])) for run in runs)) for group in groups], fontsize=8)
    ax.set_title("Win share per start level (< {} battles merged; 95 % intervals)".format(MIN_BATTLES_PER_GROUP))
    ax.set_xlabel("start level of the player (level group; battles per skill)")
    ax.set_ylabel("battles won (%)")
    ax.set_ylim(-2, 105)
    ax.legend(fontsize=9)

    # The endings by skill, split by the result they gave.
    ax = axes[1][1]
    width = 0.8 / len(runs)
    for offset, run in enumerate(runs):
        xs = [e + (offset - (len(runs) - 1) / 2) * width for e in range(len(ENDINGS))]
        counts = [sum(r["ending"] == ending for r in run["battles"]) for ending in ENDINGS]
        ax.bar(xs, counts, width=width * 0.95, color=run["colour"], label=run["label"])
        for x, count in zip(xs, counts):
            ax.text(x, count, str(count), ha="center", va="bottom", fontsize=8)
    ax.set_title("How the battles ended, by skill")
    ax.set_xticks(range(len(ENDINGS)))
    ax.set_xticklabels([ENDING_LABELS[e] for e in ENDINGS])
    ax.set_xlabel("ending")
    ax.set_ylabel("battles (count)")
    ax.legend(fontsize=9)

    # Gold and start level on the menu after each battle's cards were bought.
    ax = axes[2][0]
    levels_axis = ax.twinx()
    for run in runs:
        numbers = [r["battle"] for r in run["battles"]]
        ax.plot(numbers, [r["goldAfter"] for r in run["battles"]], color=run["colour"], label=run["label"] + " gold")
        levels_axis.step(numbers, [r["playerStartLevel"] for r in run["battles"]], where="post", color=run["colour"],
                         linestyle="--", alpha=0.7, label=run["label"] + " start level")
    ax.set_title("Gold (solid) and start level (dashed) over the battles")
    ax.set_xlabel("battle (number)")
    ax.set_ylabel("gold after the cards bought (gold)")
    levels_axis.set_ylabel("start level after the cards bought (level)")
    handles = ax.get_legend_handles_labels()[0] + levels_axis.get_legend_handles_labels()[0]
    ax.legend(handles, [h.get_label() for h in handles], loc="upper left", fontsize=8)

    # The flags: what a designer should look at.
    ax = axes[2][1]
    flag_names = ["gold with nothing\nleft to buy", "eliminated while\nranked first"]
    for offset, run in enumerate(runs):
        n = len(run["battles"])
        shares = [100.0 * sum(stranded(r) for r in run["battles"]) / n,
                  100.0 * sum(eliminated_leading(r) for r in run["battles"]) / n]
        xs = [f + (offset - (len(runs) - 1) / 2) * width for f in range(len(flag_names))]
        ax.bar(xs, shares, width=width * 0.95, color=run["colour"], label=run["label"])
        for x, share in zip(xs, shares):
            ax.text(x, share, "{:.0f} %".format(share), ha="center", va="bottom", fontsize=8)
    first_stranded = [next((r["battle"] for r in run["battles"] if stranded(r)), None) for run in runs]
    notes = ["{}: gold idle from battle #{}".format(run["label"], at) for run, at in zip(runs, first_stranded) if at]
    ax.set_title("Flags: share of the battles")
    ax.set_xticks(range(len(flag_names)))
    ax.set_xticklabels(flag_names)
    ax.set_ylabel("battles flagged (%)")
    ax.set_ylim(0, 110)
    if notes:
        ax.text(0.98, 0.97, "\n".join(notes), transform=ax.transAxes, ha="right", va="top", fontsize=8)
    ax.legend(loc="upper left", fontsize=9)

    # Animals eaten on each island, per battle on average (every skill).
    ax = axes[3][0]
    islands = max(len(r.get("animalsEatenByIsland", [])) for r in everything)
    means = [sum(r["animalsEatenByIsland"][i] for r in everything if i < len(r["animalsEatenByIsland"]))
             / len(everything) for i in range(islands)]
    ax.bar(range(1, islands + 1), means, color="#4a8f8c")
    ax.set_title("Animals eaten per island (by everyone, every skill)")
    ax.set_xlabel("island (number, in the archipelago's order)")
    ax.set_ylabel("animals eaten per battle (mean count)")
    ax.set_xticks(range(1, islands + 1))

    # The numbers behind the page.
    ax = axes[3][1]
    ax.axis("off")
    text = []
    for run in runs:
        battles = run["battles"]
        totals = Counter(r["result"] for r in battles)
        ordered = sorted(r["durationSeconds"] for r in battles)
        text += [
            "{}: {} wins, {} survivals, {} failures".format(run["label"], totals["Win"], totals["Survive"],
                                                             totals["Fail"]),
            "    duration median {:.1f} s, p10 {:.1f} s, p90 {:.1f} s".format(
                ordered[len(ordered) // 2], ordered[len(ordered) // 10],
                ordered[min(len(ordered) - 1, len(ordered) * 9 // 10)]),
            "    start level {} and gold {} after the last battle; {} cards bought".format(
                battles[-1]["playerStartLevel"], battles[-1]["goldAfter"], sum(r["cardsBought"] for r in battles)),
        ]
    ax.text(0.0, 1.0, "\n".join(text), va="top", ha="left", fontsize=9.5, linespacing=1.6)
    ax.set_title("Summary")

    figure.tight_layout(rect=(0, 0, 1, 0.97))
    figure.savefig(output, dpi=80)
    print("balance: wrote " + output)


if __name__ == "__main__":
    main()
