// SPDX-License-Identifier: MIT
// The panel tabs: a click or the arrow, Home and End keys select a tab and
// show its panel; only the selected tab is in the Tab order.

export function setUpTabs(tablist) {
    const tabs = [...tablist.querySelectorAll('[role="tab"]')];
    const select = (chosen) => {
        for (const tab of tabs) {
            const selected = tab === chosen;
            tab.setAttribute("aria-selected", String(selected));
            tab.tabIndex = selected ? 0 : -1;
            document.getElementById(tab.getAttribute("aria-controls")).hidden = !selected;
        }
        chosen.focus();
    };
    tablist.addEventListener("click", (event) => {
        const tab = event.target.closest('[role="tab"]');
        if (tab) {
            select(tab);
        }
    });
    tablist.addEventListener("keydown", (event) => {
        const current = tabs.indexOf(document.activeElement);
        const next = {
            ArrowRight: current + 1,
            ArrowLeft: current - 1 + tabs.length,
            Home: 0,
            End: tabs.length - 1,
        }[event.key];
        if (current >= 0 && next !== undefined) {
            event.preventDefault();
            select(tabs[next % tabs.length]);
        }
    });
    for (const tab of tabs) {
        tab.tabIndex = tab.getAttribute("aria-selected") === "true" ? 0 : -1;
    }
}
